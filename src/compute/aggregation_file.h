#pragma once

#include <string>
#include <string_view>

#include "compute/aggregate_estimates.h"

namespace kavren {

inline constexpr std::string_view AggregationFileTag = "KAVRENAGG89.2";

// The whole aggregation data file of a run with components: its tag, the assessment's
// name, the mean and the standard deviation on one line, then each fractile on a line of
// its own, every number with ten significant digits.
std::string aggregationFileText(const AggregateEstimate& aggregate,
                                const std::string& assessmentName);

}  // namespace kavren
