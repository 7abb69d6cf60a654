#include "shell/run_program.h"

#include <new>

#include "compute/run_computation.h"
#include "editor/run_editor.h"
#include "number/number_text.h"

namespace kavren {

std::string runtimeErrorReport(const RuntimeError& error) {
    std::string report;
    for (const std::string& line : runtimeErrorLines(error, LocaleCharset::current())) {
        report += line + "\n";
    }
    return report;
}

ProgramOutcome runProgram(Console& console, const MenuActions& actions) {
    try {
        runTitleAndMenu(console, actions);
    } catch (const ProgramEnd& end) {
        return ProgramOutcome{end.exitCode, end.note};
    } catch (const RuntimeError& error) {
        return ProgramOutcome{error.number, runtimeErrorReport(error)};
    } catch (const std::bad_alloc&) {
        return ProgramOutcome{HeapOverflow,
                              runtimeErrorReport(RuntimeError{HeapOverflow, "memory", ""})};
    }
}

ProgramOutcome runProgram(Console& console, const Clock& clock) {
    const MenuActions actions{
        [&clock](Console& c, const std::string& name) { runEditor(c, clock, name); },
        [&clock](Console& c, const std::string& name) { runComputation(c, clock, name); },
        [&clock](Console& c, const std::string& name, const std::string& recovery) {
            return runRecoveredEditor(c, clock, name, recovery);
        }};
    return runProgram(console, actions);
}

}  // namespace kavren
