#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compute/computed_run.h"
#include "number/real.h"

namespace kavren {

// The percentages of not exceeding that --total gives when none are asked for.
const std::vector<double>& defaultTotalPercents();

// The total's value not exceeded with a probability of `percent` per cent, in both models.
struct TotalValueRow {
    double percent = 0;
    double approximation = 0;  // in the file's units
    double exact = 0;
    const char* fractile = nullptr;  // the report's fractile at that percentage, if any (F95 at 5)
};

// The probability in per cent that the total does not exceed `value`, in both models; none
// where the blend is no distribution.
struct TotalChanceRow {
    double value = 0;
    std::optional<double> approximation;
    std::optional<double> exact;
};

// What --total tells about a computed run: its header, the total's mean and standard
// deviation as the computation reports them, and the rows asked for.
struct TotalTable {
    std::string dataFileName;  // texts in the program's character set
    std::string projectName;
    std::string assessmentName;
    std::string units;
    Real fileDependency;  // as the data file gives it
    Real dependency;      // as the total was computed (forced to 1 for one uncertain component)
    bool isDistribution = true;  // false for a dependency outside 0 to 1
    Real mean;
    Real standardDeviation;
    std::vector<TotalValueRow> at;
    std::vector<TotalChanceRow> within;
};

// The table of a run with components for the percentages `percents` (each above 0 and below
// 100) and the values `values` (in the file's units).
TotalTable totalTableOf(const ComputedRun& run, const std::vector<double>& percents,
                        const std::vector<double>& values);

}  // namespace kavren
