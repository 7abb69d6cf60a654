/*
 * Runs the computation of a data file and hands back its numbers or an exit code. The display's
 * text collects in `held` while computeRun fills `run`, and only afterwards is it decided whether
 * that text is passed on.
 */
#include "shell/run_in_memory.h"

#include "base/program_end.h"
#include "compute/run_computation.h"
#include "shell/batch_computation.h"

namespace kavren {

RunInMemory computeInMemory(const std::string& given, TextOutput& errors, EmptyRun empty) {
    HeldText held;
    ComputedRun run;
    int code = ExitOrderly;
    try {
        code = runOnDataFile(given, held, errors,
                             [&](RunDisplay& display, const std::string& name, InputFile& data) {
                                 display.runStarted();
                                 const int refused = computeRun(display, name, data, run);
                                 // Only a run that was not refused can be called empty; after a
                                 // refusal the table says nothing about the components.
                                 if (refused == ExitOrderly && run.table.empty()) {
                                     display.noComponents();
                                 }
                                 return refused;
                             });
    } catch (const ProgramEnd& end) {
        code = end.exitCode;  // a signal while the data file was read
    }
    // With EmptyRun::Quiet an orderly run without components drops the held text, yet is still
    // returned as a run.
    if (code != ExitOrderly || (run.table.empty() && empty == EmptyRun::Said)) {
        errors.put(held.text());
    }
    if (code != ExitOrderly) {
        return RunInMemory{std::nullopt, code};
    }
    return RunInMemory{std::move(run), ExitOrderly};
}

}  // namespace kavren
