/*
 * Runs the interactive program and turns the way it ends into an exit code and a text. The
 * overload with a clock builds the menu's actions and passes them to the other, which runs the
 * title and menu and catches the exceptions that end them.
 */
#include "shell/run_program.h"

#include <new>

#include "shell/screen_display.h"
#include "shell/startup.h"

namespace kavren {

std::string runtimeErrorReport(const RuntimeError& error) {
    std::string report;
    for (const std::string& line : runtimeErrorLines(error, LocaleCharset::current())) {
        report += line + "\n";
    }
    return report;
}

// Does not return normally: whichever way the editor ended, the last step is the throw, unless the
// computation itself throws first.
void afterEditor(Console& console, const Clock& clock, const std::string& dataFileName,
                 EditorEnd end) {
    switch (end) {
        case EditorEnd::SaveAndCompute:
            runComputation(console, clock, dataFileName);
        case EditorEnd::SaveAndEnd:
        case EditorEnd::EndWithoutSaving:
            break;
    }
    throw ProgramEnd{ExitOrderly};
}

ProgramOutcome runProgram(Console& console, const MenuActions& actions) {
    try {
        runTitleAndMenu(console, actions);
    } catch (const ProgramEnd& end) {
        return ProgramOutcome{end.exitCode, end.note};
    } catch (const RuntimeError& error) {
        // The error's number doubles as the exit code.
        return ProgramOutcome{error.number, runtimeErrorReport(error)};
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported in the same form as other run-time errors, with
        // HeapOverflow as number and exit code.
        return ProgramOutcome{HeapOverflow,
                              runtimeErrorReport(RuntimeError{HeapOverflow, "memory", ""})};
    }
}

ProgramOutcome runProgram(Console& console, const Clock& clock) {
    const MenuActions actions{
        [&clock](Console& c, const std::string& name) {
            afterEditor(c, clock, name, runEditor(c, name));
        },
        [&clock](Console& c, const std::string& name) { runComputation(c, clock, name); },
        [&clock](Console& c, const std::string& name, const std::string& recovery) {
            // An unreadable recovery file goes back as a number, so the notice can give the
            // reason; otherwise afterEditor ends the program.
            const RecoveredEditorEnd ended = runRecoveredEditor(c, name, recovery);
            if (ended.unreadable != 0) {
                return ended.unreadable;
            }
            afterEditor(c, clock, name, ended.end);
        }};
    return runProgram(console, actions);
}

}  // namespace kavren
