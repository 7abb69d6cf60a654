#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "compute/aggregate_estimates.h"
#include "compute/estimate_component.h"
#include "compute/spread_drivers.h"
#include "shell/plot_command.h"
#include "shell/total_curve_picture.h"

namespace kavren::test {

using Triples = std::vector<std::array<double, 3>>;

// The computed run of the given components under a degree of dependency, as the
// computation makes it (no degree forced: the tests set it as they need).
inline ComputedRun runOf(const Triples& components, double dependency) {
    ComputedRun run;
    RunSummary& summary = run.summary;
    summary.dependency = Real::fromDouble(dependency);
    summary.fileDependency = summary.dependency;
    for (const auto& c : components) {
        const Real a = Real::fromDouble(c[0]), m = Real::fromDouble(c[1]),
                   b = Real::fromDouble(c[2]);
        ComponentEstimate e = estimateComponent(a, m, b);
        e.name = "Part " + std::to_string(run.table.size() + 1);
        e.minimum = a;
        e.mode = m;
        e.maximum = b;
        summary.meanSum += e.mean;
        summary.sdSum += e.standardDeviation;
        summary.varianceSum += e.standardDeviation * e.standardDeviation;
        for (int i = 0; i < FractileCount; ++i) {
            summary.fractileSums[i] += e.fractiles[i];
        }
        run.table.push_back(e);
    }
    summary.componentCount = static_cast<int>(run.table.size());
    summary.projectName = "Road & bridge <north>";
    summary.assessmentName = "Cost";
    summary.units = "k\x9c";  // the pound sign of code page 437
    run.aggregate = aggregateEstimates(summary);
    return run;
}

// The picture of the total of the given components as --plot makes it: the report's own
// estimates, the approximation's and the exact total's curves.
inline TotalPicture pictureOf(const Triples& components, double dependency,
                              EstimateTable* table = nullptr) {
    const ComputedRun run = runOf(components, dependency);
    if (table != nullptr) {
        *table = run.table;
    }
    return plotDataOf(run).picture;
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
