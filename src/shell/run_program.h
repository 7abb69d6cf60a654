#pragma once

#include <string>

#include "base/clock.h"
#include "base/program_end.h"
#include "console/console.h"
#include "editor/run_editor.h"
#include "shell/menu_actions.h"

namespace kavren {

// How a run of the program ended: its exit code and what goes below the last screen: after
// a run-time error its report ("Runtime error N at LOC." and a detail line), after a
// signal the name of the file that keeps the unsaved edits.
struct ProgramOutcome {
    int exitCode = ExitOrderly;
    std::string report;
};

// The report of a run-time error: "Runtime error N at LOC.", a line end, and the
// detail on a line of its own when there is one.
std::string runtimeErrorReport(const RuntimeError& error);

// The whole program on `console`: the title screen, the choice of the data file and the
// main menu, then the editor or the computation; every end of it (ProgramEnd, a run-time
// error, a lack of memory) turned into its outcome. The console's screen is left as the
// program last drew it.
ProgramOutcome runProgram(Console& console, const Clock& clock);

// What follows the editor, the one way into the computation from it: the computation on
// the screen after save and compute, else the program's orderly end. Never returns.
[[noreturn]] void afterEditor(Console& console, const Clock& clock, const std::string& dataFileName,
                              EditorEnd end);

// The same with other actions behind the main menu, for runs that stop at the hand-over.
ProgramOutcome runProgram(Console& console, const MenuActions& actions);

}  // namespace kavren
