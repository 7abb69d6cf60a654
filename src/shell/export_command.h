#pragma once

#include <string>

#include "base/text_output.h"
#include "shell/command_line.h"

namespace kavren {

// kavren --export: the computation of the data file named `given` (the names and checks of
// --compute) written to `out` in `format`. On success nothing goes to `errors` (but the
// "No Components" note); a refusal, a run-time error or a signal is said on `errors` exactly
// as --compute says it, with its exit code, and nothing goes to `out`. A failed write to
// `out` is said on `errors` with exit code 1, unless a signal that ends the program has been
// recorded (the write gave way to it): then the exit code is that signal's, and a signal
// recorded before the writing writes nothing.
int exportDataFile(const std::string& given, ExportFormat format, TextOutput& out,
                   TextOutput& errors);

}  // namespace kavren
