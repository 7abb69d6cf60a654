#pragma once

#include <optional>
#include <string>

#include "base/program_end.h"
#include "base/text_output.h"
#include "compute/computed_run.h"

namespace kavren {

// What the computation of a data file named on the command line gives: the run computed in
// memory, or the exit code it ended with.
struct RunInMemory {
    std::optional<ComputedRun> run;  // computed, with or without components
    int exitCode = ExitOrderly;      // without a run: the refusal's, the error's, the signal's
};

// What a run without components says: "No Components" where the command then has nothing to
// show (a picture, a total), nothing where its output is complete all the same (an export).
enum class EmptyRun { Said, Quiet };

// The computation of the data file named `given` in memory, with the names and checks of
// --compute, for the commands that show or write its numbers instead of the outputs. What
// the run says is held back: it goes to `errors`, exactly as --compute says it, only when
// the run gives no run (a refusal, a run-time error, a signal) or, as `empty` says, one
// without components; a run with components keeps `errors` quiet. A copy of the data file's
// old contents that an interrupted save left beside it is said on `errors` at once (see
// sayLeftoverCopies), whatever becomes of the run.
RunInMemory computeInMemory(const std::string& given, TextOutput& errors,
                            EmptyRun empty = EmptyRun::Said);

}  // namespace kavren
