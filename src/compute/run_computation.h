#pragma once

#include <string>

#include "base/clock.h"
#include "compute/output_names.h"
#include "compute/run_files.h"
#include "console/console.h"

namespace kavren {

// The whole computation on the data file: reads it afresh, writes the output summary
// file and the aggregation data file beside it, shows their names and ends the
// program (ProgramEnd 0). Never returns; failures end it with a RuntimeError.
[[noreturn]] void runComputation(Console& console, const Clock& clock,
                                 const std::string& dataFileName);

// The closing screen with both names; then closes the three files.
void showOutputNames(Console& console, const OutputNames& names, RunFiles& files);

}  // namespace kavren
