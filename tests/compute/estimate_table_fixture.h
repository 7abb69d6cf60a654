#pragma once

#include <string>
#include <utility>
#include <vector>

#include "compute/run_summary.h"

namespace kavren::test {

// A table of estimates that hold only names and standard deviations: what the ranking of
// the spread's drivers looks at.
inline EstimateTable estimatesWithDeviations(
    const std::vector<std::pair<std::string, double>>& rows) {
    EstimateTable table;
    for (const auto& [name, sd] : rows) {
        ComponentEstimate e;
        e.name = name;
        e.standardDeviation = Real::fromDouble(sd);
        table.push_back(e);
    }
    return table;
}

}  // namespace kavren::test
