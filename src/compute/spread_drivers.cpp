#include "compute/spread_drivers.h"

#include <algorithm>

namespace kavren {

std::vector<SpreadDriver> rankSpreadDrivers(const EstimateTable& estimates, double dependency) {
    double sdSum = 0, varianceSum = 0;
    for (const ComponentEstimate& estimate : estimates) {
        const double sd = estimate.standardDeviation.toDouble();
        sdSum += sd;
        varianceSum += sd * sd;
    }
    std::vector<SpreadDriver> drivers;
    drivers.reserve(estimates.size());
    int row = 0;
    for (const ComponentEstimate& estimate : estimates) {
        const double sd = estimate.standardDeviation.toDouble();
        const double ofSd = sdSum > 0 ? sd / sdSum : 0;
        const double ofVariance = varianceSum > 0 ? sd * sd / varianceSum : 0;
        drivers.push_back(
            {++row, estimate.name.str(), dependency * ofSd + (1 - dependency) * ofVariance, sd});
    }
    std::stable_sort(
        drivers.begin(), drivers.end(),
        [](const SpreadDriver& a, const SpreadDriver& b) { return a.share > b.share; });
    return drivers;
}

DriverSummary summariseDrivers(const std::vector<SpreadDriver>& ranked, int shown) {
    DriverSummary summary;
    const std::size_t cut = std::min(ranked.size(), static_cast<std::size_t>(std::max(shown, 0)));
    summary.shown.assign(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(cut));
    for (std::size_t i = cut; i < ranked.size(); ++i) {
        ++summary.restCount;
        summary.restShare += ranked[i].share;
    }
    return summary;
}

}  // namespace kavren
