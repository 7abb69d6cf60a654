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
    picture.fileDependency = summary.dependency;
    picture.dependency = summary.dependency;
    picture.aggregate = aggregateEstimates(summary);
    picture.curve = totalCurve(parts, dependency, summary.meanSum.toDouble(),
                               std::sqrt(summary.varianceSum.toDouble()));
    if (table != nullptr) {
        *table = estimates;
    }
    return picture;
}

struct PictureCase {
    const char* what;
    Triples components;
    double dependency;
};

// The totals the pictures are tried on: ordinary ones under each degree of dependency, one
// whose normal fractiles lie beyond the sums, point values, a degree beyond 0 to 1, large
// and negative values, and many components.
inline std::vector<PictureCase> pictureCases() {
    Triples many;
    for (int i = 0; i < 992; ++i) {
        many.push_back({160000.0 + i * 13, 300000.0 + i * 17 % 5000, 640000.0 + i * 7});
    }
    return {
        {"d = 0", {{0, 5, 10}, {0, 2, 10}, {3, 4, 12}}, 0},
        {"d = 0.5", {{0, 5, 10}, {0, 2, 10}, {3, 4, 12}}, 0.5},
        {"d = 1", {{0, 5, 10}, {0, 2, 10}, {3, 4, 12}}, 1},
        {"a fractile below the sum of the minima", {{0, 0, 100}, {0, 0, 1}}, 0},
        {"a fractile above the sum of the maxima", {{0, 100, 100}, {0, 1, 1}}, 0},
        {"point values", {{2, 2, 2}, {3, 3, 3}}, 0.5},
        {"d = -0.5", {{0, 5, 10}, {0, 1, 30}, {1, 2, 3}}, -0.5},
        {"d = 1.5", {{0, 5, 10}, {0, 1, 30}, {1, 2, 3}}, 1.5},
        {"negative values", {{-1.5e6, -1e6, -2e5}, {-3e5, -1e5, 0}}, 0.25},
        {"a narrow spread", {{1000, 1000.001, 1000.002}, {5, 5, 5.0001}}, 0.5},
        {"992 components", many, 0.3},
    };
}

}  // namespace kavren::test
