#pragma once

#include <string>
#include <vector>

#include "compute/run_summary.h"

namespace kavren {

// A component's part in the spread of the total.
struct SpreadDriver {
    int row = 0;       // its place in the file, from 1
    std::string name;  // at most 35 characters
    double share = 0;  // of the total's spread, 0 to 1
    double standardDeviation = 0;
    friend bool operator==(const SpreadDriver&, const SpreadDriver&) = default;
};

// The components ranked by their share of the total's spread: the share of the variance
// under independence (d = 0), of the standard deviation under full dependency (d = 1),
// blended by d as the report blends the two (d times the one plus 1 - d times the other).
// Largest first; equal shares keep the file's order. When no component has any spread,
// every share is 0.
std::vector<SpreadDriver> rankSpreadDrivers(const EstimateTable& estimates, double dependency);

// The drivers cut for showing: the first `shown`, and what the rest add up to.
struct DriverSummary {
    std::vector<SpreadDriver> shown;
    int restCount = 0;
    double restShare = 0;
};
DriverSummary summariseDrivers(const std::vector<SpreadDriver>& ranked, int shown = 20);

}  // namespace kavren
