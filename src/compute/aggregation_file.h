#pragma once

#include <string>
#include <string_view>

#include "compute/aggregate_estimates.h"
#include "compute/run_summary.h"

namespace kavren {

inline constexpr std::string_view AggregationFileTag = "KAVRENAGG89.2";

// The AGGREGATION row of the report and the whole aggregation data file, written
// in one pass: the row up to its S. D. cell, the file's first three lines, then
// each fractile's cell and line, and last the row's line end. Both texts are
// appended to; they reach their files at the end of the run.
void writeAggregation(const AggregateEstimate& aggregate, const RunSummary& summary,
                      std::string& report, std::string& aggregation);

}  // namespace kavren
