#pragma once

#include <string>

#include "base/text_output.h"
#include "shell/command_line.h"

namespace kavren {

// kavren --total: the computation of the data file named `given` (the names and checks of
// --compute, in memory, nothing written) and its total's distribution in `request.format` on
// `out`, the default percentages when none are asked for. A refusal, a run-time error, a
// signal or "No Components" is said on `errors` exactly as --compute says it, with its exit
// code, and nothing goes to `out`. A failed write to `out` is said on `errors` with exit
// code 1.
int totalDataFile(const std::string& given, const TotalRequest& request, TextOutput& out,
                  TextOutput& errors);

}  // namespace kavren
