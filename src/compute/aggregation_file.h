#pragma once

#include <string_view>

#include "compute/aggregate_estimates.h"
#include "compute/run_summary.h"
#include "data/files.h"

namespace kavren {

inline constexpr std::string_view AggregationFileTag = "KAVRENAGG89.2";

// The AGGREGATION row of the report and the whole aggregation data file, written
// in one pass: the row up to its S. D. cell, the file's first three lines, then
// each fractile's cell and line, and last the row's line end.
void writeAggregation(const AggregateEstimate& aggregate, const RunSummary& summary,
                      OutputFile& report, OutputFile& aggregation);

}  // namespace kavren
