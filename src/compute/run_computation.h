#pragma once

#include <string>

#include "base/clock.h"
#include "compute/run_display.h"

namespace kavren {

// The whole computation on the data file, shown on `display`: reads it afresh, computes
// the estimates and writes the output summary file and the aggregation data file beside
// it. Returns the exit code the run ends the program with: ExitOrderly after the outputs
// (or the "No Components" report) were written, ExitRefused when the output names cannot
// be used or the file holds more than 992 components; nothing is written then. Failures
// throw RuntimeError and leave the previous outputs as they were; the display may end the
// run with ProgramEnd.
int computeDataFile(RunDisplay& display, const Clock& clock, const std::string& dataFileName);

}  // namespace kavren
