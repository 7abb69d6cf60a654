#pragma once

#include <optional>
#include <string>

#include "base/clock.h"
#include "compute/aggregate_estimates.h"
#include "compute/output_names.h"
#include "compute/read_components.h"
#include "compute/run_display.h"
#include "compute/run_summary.h"

namespace kavren {

// What a run computes from the data file, in memory, before any file is written.
struct ComputedRun {
    OutputNames names;  // derived from the data file's name
    ReadOutcome read = ReadOutcome::NoComponents;
    RunSummary summary;
    EstimateTable table;                         // each component in file order
    std::optional<AggregateEstimate> aggregate;  // with components only
    std::string report;                          // the output summary file's bytes
    std::string aggregation;                     // the aggregation data file's bytes
};

// The run up to the writing of the outputs, shown on `display`: the output names derived
// from the data file's and checked (they must reach neither each other nor the data file,
// nor anything that is not a file), then the data file read afresh and everything computed
// into `run`. Returns ExitOrderly, or ExitRefused once the refusal (the names, more than
// 992 components) was shown on `display`. Failures throw RuntimeError; the display may end
// the run with ProgramEnd.
int computeRun(RunDisplay& display, const Clock& clock, const std::string& dataFileName,
               ComputedRun& run);

// The whole computation on the data file, shown on `display`: reads it afresh, computes
// the estimates and writes the output summary file and the aggregation data file beside
// it. Returns the exit code the run ends the program with: ExitOrderly after the outputs
// (or the "No Components" report) were written, ExitRefused when the output names cannot
// be used or the file holds more than 992 components; nothing is written then. Failures
// throw RuntimeError and leave the previous outputs as they were; the display may end the
// run with ProgramEnd.
int computeDataFile(RunDisplay& display, const Clock& clock, const std::string& dataFileName);

}  // namespace kavren
