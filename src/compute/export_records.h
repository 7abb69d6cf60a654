#pragma once

#include <optional>
#include <string>

#include "base/clock.h"
#include "compute/aggregate_estimates.h"
#include "compute/run_display.h"
#include "compute/run_summary.h"
#include "number/real.h"

namespace kavren {

// Everything a computation run computes for a data file, as values: the header, each
// component's Min., Mode, Max. and estimates in file order, and the estimates of the total.
struct ComputedRecords {
    std::string projectName;  // texts in the program's characters (code page 437)
    std::string assessmentName;
    std::string units;
    Real dependency;  // as the data file gives it
    EstimateTable components;
    std::optional<AggregateEstimate> total;  // none without components
};

// The computation of computeDataFile on the data file, with the same refusals, run-time
// errors and calls on `display`, but writing no file: the records instead. Returns
// ExitOrderly (the records filled; `display.noComponents()` said when there is none) or
// ExitRefused after the refusal was shown on `display`.
int computeRecords(RunDisplay& display, const Clock& clock, const std::string& dataFileName,
                   ComputedRecords& records);

}  // namespace kavren
