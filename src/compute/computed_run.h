#pragma once

#include <optional>
#include <string>

#include "compute/aggregate_estimates.h"
#include "compute/output_names.h"
#include "compute/run_summary.h"

namespace kavren {

// What a run computes from the data file, as values, before anything is written: the
// report, the aggregation file and the command line's exports and pictures are all made
// from it.
struct ComputedRun {
    OutputNames names;  // derived from the data file's name
    RunSummary summary;
    EstimateTable table;  // each component in file order, with its Min., Mode and Max.
    std::optional<AggregateEstimate> aggregate;  // with components only
    std::string dataFileName;                    // the data file computed, as the program names it
};

}  // namespace kavren
