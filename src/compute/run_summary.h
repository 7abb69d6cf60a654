#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/assessment.h"
#include "number/real.h"

namespace kavren {

// Positions of the seven fractiles, in their order F100, F95, F75, F50, F25, F5, F0, and
// their names as the report, the exports and the pictures write them.
inline constexpr int FractileCount = 7;
using Fractiles = std::array<Real, FractileCount>;
inline constexpr std::array<const char*, FractileCount> FractileNames = {
    "F100", "F95", "F75", "F50", "F25", "F5", "F0"};
// The probability of not exceeding each fractile (F95, exceeded with probability 95 %, sits
// at 5 %), in the order of FractileNames.
inline constexpr std::array<double, FractileCount> FractileNotExceeding = {0,    0.05, 0.25, 0.5,
                                                                           0.75, 0.95, 1};

// The run's header fields, component count and running sums.
struct RunSummary {
    int componentCount = 0;
    std::string projectName;     // at most 60 characters
    std::string assessmentName;  // at most 60
    std::string units;           // at most 20
    Real dependency;             // forced to 1 when exactly one component is uncertain
    Real fileDependency;         // as the data file gives it
    Real meanSum;
    Real sdSum;
    Real varianceSum;  // sum of the squared standard deviations
    Fractiles fractileSums{};
};

struct ComponentEstimate {
    FixedText<ComponentNameLength> name;  // held in place: a table of them makes no allocation
    Real minimum;                         // Min., Mode and Max. as the data file gives them
    Real mode;
    Real maximum;
    Real mean;
    Real standardDeviation;
    Fractiles fractiles{};
};

// Slots 1 to size() are occupied, in the order of the data file, without gaps;
// it never holds more than MaxComponents entries.
using EstimateTable = std::vector<ComponentEstimate>;

}  // namespace kavren
