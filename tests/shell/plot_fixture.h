#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "compute/aggregate_estimates.h"
#include "compute/estimate_component.h"
#include "compute/spread_drivers.h"
#include "shell/total_curve_picture.h"

namespace kavren::test {

using Triples = std::vector<std::array<double, 3>>;

// The picture of the total of the given components, with the report's own estimates.
inline TotalPicture pictureOf(const Triples& components, double dependency,
                              EstimateTable* table = nullptr) {
    RunSummary summary;
    summary.dependency = Real::fromDouble(dependency);
    std::vector<TrianglePart> parts;
    EstimateTable estimates;
    for (const auto& c : components) {
        ComponentEstimate e = estimateComponent(Real::fromDouble(c[0]), Real::fromDouble(c[1]),
                                                Real::fromDouble(c[2]));
        e.name = "Part " + std::to_string(estimates.size() + 1);
        summary.meanSum += e.mean;
        summary.sdSum += e.standardDeviation;
        summary.varianceSum += e.standardDeviation * e.standardDeviation;
        for (int i = 0; i < FractileCount; ++i) {
            summary.fractileSums[i] += e.fractiles[i];
        }
        parts.push_back({c[0], c[1], c[2], e.standardDeviation.toDouble()});
        estimates.push_back(e);
    }
    TotalPicture picture;
    picture.projectName = "Road & bridge <north>";
    picture.assessmentName = "Cost";
    picture.units = "k\x9c";  // the pound sign of code page 437
    picture.aggregate = aggregateEstimates(summary);
    picture.curve = totalCurve(parts, dependency, summary.meanSum.toDouble(),
                               std::sqrt(summary.varianceSum.toDouble()));
    if (table != nullptr) {
        *table = estimates;
    }
    return picture;
}

}  // namespace kavren::test
