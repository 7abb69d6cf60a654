#pragma once

#include <string>

#include "base/clock.h"
#include "compute/computed_run.h"
#include "compute/run_display.h"
#include "data/files.h"

namespace kavren {

// The run up to the writing of the outputs, shown on `display`: the output names derived
// from the data file's and checked (they must reach neither each other nor the data file,
// nor anything that is not a file), then the data file read afresh and everything computed
// into `run`; no text is built. Returns ExitOrderly, or ExitRefused once the refusal (the
// names, more than 992 components) was shown on `display`. Failures throw RuntimeError; the
// display may end the run with ProgramEnd.
int computeRun(RunDisplay& display, const std::string& dataFileName, ComputedRun& run);
// The same on `data`: the data file opened already and read no further than its first line,
// or not open (then it is opened as above).
int computeRun(RunDisplay& display, const std::string& dataFileName, InputFile& data,
               ComputedRun& run);

// The whole computation on the data file, shown on `display`: the steps of computeRun, the
// output summary file (its head dated with `clock` as read at the start) and the
// aggregation data file written from the run, and both put beside the data file. Returns the exit
// code the run ends the program with: ExitOrderly after the outputs (or the "No Components" report)
// were written, ExitRefused when the output names cannot be used or the file holds more than 992
// components; nothing is written then. Failures throw RuntimeError and leave the previous
// outputs as they were; the display may end the run with ProgramEnd.
int computeDataFile(RunDisplay& display, const Clock& clock, const std::string& dataFileName);
// The same on `data`, as computeRun takes it.
int computeDataFile(RunDisplay& display, const Clock& clock, const std::string& dataFileName,
                    InputFile& data);

}  // namespace kavren
