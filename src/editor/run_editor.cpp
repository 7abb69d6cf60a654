#include "editor/run_editor.h"

#include <memory>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "console/emphasis.h"
#include "data/assessment.h"
#include "data/file_version.h"
#include "data/files.h"
#include "data/load_assessment.h"
#include "data/recovery_file.h"
#include "data/save_assessment.h"
#include "editor/component_pages.h"
#include "editor/edit_frame.h"
#include "editor/editing_session.h"
#include "editor/header_page.h"
#include "editor/leave_menu.h"
#include "editor/next_page.h"
#include "editor/unsaved_edits.h"
#include "editor/word_lines.h"
#include "graphics/prepare_graphics.h"

namespace kavren {

namespace {

// Clears everything above the last row, where the program's end leaves it.
void clearAboveLastRow(Console& console) {
    console.setWindow(1, 1, 80, 24);
    console.clearWindow();
}

[[noreturn]] void endWithNotice(Console& console, const std::string& notice, int exitCode) {
    emphasisOff(console);
    clearAboveLastRow(console);
    console.moveCursor(1, 6);
    // Broken between words, short of the last column, where the console would wrap.
    for (const std::string& line : wordLines(notice, 79)) {
        console.writeLine(line);
    }
    throw ProgramEnd{exitCode};
}

EditorEnd endEditing(Console& console, EditorEnd end) {
    clearAboveLastRow(console);
    return end;
}

// The pages, switched by NextPage, from the header page until the user leaves them.
void runPages(EditingSession& session) {
    Assessment& assessment = session.assessment;
    NextPage nextPage = NextPage::HeaderPage;
    do {
        switch (nextPage) {
            case NextPage::HeaderPage:
                nextPage = editHeaderPage(session.console, assessment.projectName,
                                          assessment.assessmentName, assessment.dependency,
                                          assessment.units);
                break;
            case NextPage::ComponentPages:
                nextPage = editComponentPages(session.console, assessment.components,
                                              session.dataFileName, assessment.units.view());
                break;
            case NextPage::LeavePages:
                break;
        }
    } while (nextPage != NextPage::LeavePages);
}

// After a save: a signal that came while the file was being written, synced or renamed was
// only recorded, the save going on to its end. The program now ends as that signal asks,
// rather than as if none had come.
void endOnSignalAfterSave(Console& console) {
    if (const int signal = pendingSignal()) {
        clearAboveLastRow(console);
        throw ProgramEnd{exitCodeForSignal(signal)};
    }
}

// Saves the assessment; a failure is shown in the leave menu and the assessment stays as
// it was, so that nothing typed is lost. Once saved, the recovery file it came from and every
// older one of the data file have served their purpose. A file that another program has
// changed since the session's version is not saved over (see EditingSession).
bool trySave(EditingSession& session) {
    try {
        session.console.flush();
        const bool wasNew = !session.version.exists;
        if (saveAndReleaseAssessment(session.dataFileName, session.assessment, session.version) ==
            SaveResult::ChangedOnDisk) {
            showChangedOnDisk(session.console, session.dataFileName, wasNew);
            return false;
        }
        session.edits.saved();
        if (!session.recovery.name.empty()) {
            // The edits are in the data file; a copy that cannot be removed is only stale.
            removeRecoveriesUpTo(session.dataFileName, session.recovery.written);
        }
        return true;
    } catch (const RuntimeError& error) {
        showSaveFailure(session.console, error);
        return false;
    }
}

// The leave menu's loop after the pages, until the user leaves the editor.
EditorEnd editUntilEnd(EditingSession& session) {
    Console& console = session.console;
    for (;;) {
        runPages(session);
        drawLeaveMenu(console);
        bool editAgain = false;
        while (!editAgain) {
            switch (readLeaveChoice(console)) {
                case LeaveChoice::ReturnToEditing:
                    editAgain = true;  // the pages again, with the frame as it stands
                    break;
                case LeaveChoice::SendToComputation:
                    if (trySave(session)) {
                        endOnSignalAfterSave(console);
                        return EditorEnd::SaveAndCompute;
                    }
                    break;
                case LeaveChoice::ExitAndSave:
                    if (trySave(session)) {
                        endOnSignalAfterSave(console);
                        return endEditing(console, EditorEnd::SaveAndEnd);
                    }
                    break;
                case LeaveChoice::QuitWithoutSaving:
                    return endEditing(console, EditorEnd::EndWithoutSaving);
            }
        }
    }
}

// However long a file's lines, Ctrl-Break and signals act while it is read.
ReadCheck breakCheck(Console& console) {
    return [&console] { console.checkBreak(); };
}

// Ends with "Error registering driver" when the graphics screen cannot be prepared; the
// editor needs it for the graph.
void requireGraphics(Console& console, GraphicsPreparation preparation) {
    if (!preparation(console.graphics())) {
        console.clearWindow();
        console.writeLine("Error registering driver");
        throw ProgramEnd{ExitOrderly};
    }
}

// The editor on `assessment`, loaded from the data file or from `recovery`; `version` is the
// data file as it was before the assessment was read.
EditorEnd editAssessment(Console& console, const std::string& dataFileName, Assessment& assessment,
                         RecoverySource recovery, FileVersion version) {
    EditingSession session(console, dataFileName, assessment, std::move(recovery), version);
    drawEditFrame(console, dataFileName);
    try {
        return editUntilEnd(session);
    } catch (const ProgramEnd& end) {
        // A signal ends the program on its normal path out: what was typed is kept first.
        throw keepUnsavedEdits(end, session.edits, assessment, dataFileName);
    }
}

}  // namespace

EditorEnd runEditor(Console& console, const std::string& dataFileName,
                    GraphicsPreparation preparation) {
    requireGraphics(console, preparation);
    // Loaded before anything is shown, so that a file the table cannot hold whole is
    // refused at once, and left as it is.
    auto assessment = std::make_unique<Assessment>();
    console.flush();
    // Taken before anything is read: a change made while it is read shows too.
    const FileVersion version = currentVersion(dataFileName);
    if (loadAssessment(dataFileName, *assessment, breakCheck(console)) ==
        LoadResult::TooManyComponents) {
        endWithNotice(console, tooManyComponentsMessage(dataFileName), ExitRefused);
    }
    return editAssessment(console, dataFileName, *assessment, RecoverySource{}, version);
}

RecoveredEditorEnd runRecoveredEditor(Console& console, const std::string& dataFileName,
                                      const std::string& recoveryFileName,
                                      GraphicsPreparation preparation) {
    requireGraphics(console, preparation);
    auto assessment = std::make_unique<Assessment>();
    console.flush();
    const FileVersion version = currentVersion(dataFileName);
    RecoverySource recovery{recoveryFileName, {}};
    if (const int problem = loadRecoveryFile(recoveryFileName, *assessment, recovery.written,
                                             breakCheck(console))) {
        return RecoveredEditorEnd{problem, EditorEnd::EndWithoutSaving};
    }
    return RecoveredEditorEnd{
        0, editAssessment(console, dataFileName, *assessment, recovery, version)};
}

RecoveredEditorEnd runRecoveredEditor(Console& console, const std::string& dataFileName,
                                      const std::string& recoveryFileName) {
    return runRecoveredEditor(console, dataFileName, recoveryFileName, prepareGraphics);
}

EditorEnd runEditor(Console& console, const std::string& dataFileName) {
    return runEditor(console, dataFileName, prepareGraphics);
}

}  // namespace kavren
