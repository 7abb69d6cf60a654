#include "editor/run_editor.h"

#include <memory>

#include "base/program_end.h"
#include "console/emphasis.h"
#include "data/assessment.h"
#include "data/load_assessment.h"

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

}  // namespace

// The editor loads the assessment first, so that a file it could not keep whole is
// refused before anything is shown. Its pages are not in this build yet: it says so
// plainly rather than pretend to edit, and leaves the file as it was.
void runEditor(Console& console, const std::string& dataFileName) {
    auto assessment = std::make_unique<Assessment>();
    if (loadAssessment(dataFileName, *assessment) == LoadResult::TooManyComponents) {
        endWithNotice(console, tooManyComponentsMessage(dataFileName), ExitRefused);
    }
    endWithNotice(console,
                  "The assessment editor is not available in this version of KAVREN; " +
                      dataFileName + " was left as it was.",
                  ExitOrderly);
}

}  // namespace kavren
