#include "editor/run_editor.h"

#include <memory>

#include "base/program_end.h"
#include "console/emphasis.h"
#include "data/assessment.h"
#include "data/files.h"
#include "data/load_assessment.h"
#include "data/save_assessment.h"
#include "editor/component_pages.h"
#include "editor/edit_frame.h"
#include "editor/header_page.h"
#include "editor/leave_menu.h"
#include "editor/next_page.h"
#include "editor/unsaved_edits.h"
#include "graphics/prepare_graphics.h"

namespace kavren {

namespace {

[[noreturn]] void endWithNotice(Console& console, const std::string& notice, int exitCode) {
    emphasisOff(console);
    console.setWindow(1, 1, 80, 24);
    console.clearWindow();
    console.moveCursor(1, 6);
    console.writeLine(notice);
    throw ProgramEnd{exitCode};
}

// Clears everything above the last row, where the program's end leaves it.
EditorEnd endEditing(Console& console, EditorEnd end) {
    console.setWindow(1, 1, 80, 24);
    console.clearWindow();
    return end;
}

// The pages, switched by NextPage, until the user leaves them.
void runPages(Console& console, Assessment& assessment, const std::string& dataFileName) {
    NextPage nextPage = NextPage::HeaderPage;
    do {
        switch (nextPage) {
            case NextPage::HeaderPage:
                nextPage =
                    editHeaderPage(console, assessment.projectName, assessment.assessmentName,
                                   assessment.dependency, assessment.units);
                break;
            case NextPage::ComponentPages:
                nextPage = editComponentPages(console, assessment.components, dataFileName,
                                              assessment.units.view());
                break;
            case NextPage::LeavePages:
                break;
        }
    } while (nextPage != NextPage::LeavePages);
}

// Saves the assessment; a failure is shown in the leave menu and the assessment stays as
// it was, so that nothing typed is lost. Once saved, a recovery file it came from has
// served its purpose.
bool trySave(Console& console, const std::string& dataFileName, Assessment& assessment,
             UnsavedEdits& edits, const std::string& recoveryFileName) {
    try {
        console.flush();
        saveAndReleaseAssessment(dataFileName, assessment);
        edits.saved();
        if (!recoveryFileName.empty()) {
            // The edits are in the data file; a copy that cannot be removed is only stale.
            removeFile(recoveryFileName);
        }
        return true;
    } catch (const RuntimeError& error) {
        showSaveFailure(console, error);
        return false;
    }
}

// The leave menu's loop after the pages, until the user leaves the editor.
EditorEnd editUntilEnd(Console& console, const std::string& dataFileName, Assessment& assessment,
                       UnsavedEdits& edits, const std::string& recoveryFileName) {
    for (;;) {
        runPages(console, assessment, dataFileName);
        drawLeaveMenu(console);
        bool editAgain = false;
        while (!editAgain) {
            switch (readLeaveChoice(console)) {
                case LeaveChoice::ReturnToEditing:
                    editAgain = true;  // the pages again, with the frame as it stands
                    break;
                case LeaveChoice::SendToComputation:
                    if (trySave(console, dataFileName, assessment, edits, recoveryFileName)) {
                        return EditorEnd::SaveAndCompute;
                    }
                    break;
                case LeaveChoice::ExitAndSave:
                    if (trySave(console, dataFileName, assessment, edits, recoveryFileName)) {
                        return endEditing(console, EditorEnd::SaveAndEnd);
                    }
                    break;
                case LeaveChoice::QuitWithoutSaving:
                    return endEditing(console, EditorEnd::EndWithoutSaving);
            }
        }
    }
}

// The editor on the assessment of the data file, or of the recovery file beside it when
// `recoveryFileName` is given (a save then removes it).
EditorEnd runEditorOn(Console& console, const std::string& dataFileName,
                      std::string recoveryFileName, GraphicsPreparation prepareGraphics) {
    if (!prepareGraphics(console.graphics())) {
        console.clearWindow();
        console.writeLine("Error registering driver");
        throw ProgramEnd{ExitOrderly};
    }
    // Loaded before anything is shown, so that a file the table cannot hold whole is
    // refused at once, and left as it is.
    auto assessment = std::make_unique<Assessment>();
    console.flush();
    LoadResult loaded = LoadResult::NewFile;
    if (!recoveryFileName.empty()) {
        loaded = loadAssessment(recoveryFileName, *assessment);
    }
    if (loaded == LoadResult::NewFile) {
        // No recovery file to read after all (gone since it was offered): the data file.
        recoveryFileName.clear();
        loaded = loadAssessment(dataFileName, *assessment);
    }
    if (loaded == LoadResult::TooManyComponents) {
        const std::string& refused = recoveryFileName.empty() ? dataFileName : recoveryFileName;
        endWithNotice(console, tooManyComponentsMessage(refused), ExitRefused);
    }
    UnsavedEdits edits(*assessment);
    drawEditFrame(console, dataFileName);
    try {
        return editUntilEnd(console, dataFileName, *assessment, edits, recoveryFileName);
    } catch (const ProgramEnd& end) {
        // A signal ends the program on its normal path out: what was typed is kept first.
        throw keepUnsavedEdits(end, edits, *assessment, dataFileName);
    }
}

}  // namespace

EditorEnd runEditor(Console& console, const std::string& dataFileName,
                    GraphicsPreparation prepareGraphics) {
    return runEditorOn(console, dataFileName, "", prepareGraphics);
}

EditorEnd runRecoveredEditor(Console& console, const std::string& dataFileName,
                             const std::string& recoveryFileName) {
    return runEditorOn(console, dataFileName, recoveryFileName, prepareGraphics);
}

EditorEnd runEditor(Console& console, const std::string& dataFileName) {
    return runEditor(console, dataFileName, prepareGraphics);
}

}  // namespace kavren
