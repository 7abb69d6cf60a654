#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "compute/aggregate_estimates.h"
#include "compute/estimate_component.h"
#include "compute/total_curve.h"

namespace kavren {
namespace {

struct Model {
    std::vector<TrianglePart> parts;
    AggregateEstimate aggregate;
    double dependency = 0;
    double meanSum = 0;
    double independentSd = 0;
};

// The parts and the report's own aggregate for the given (Min., Mode, Max.) triples.
Model modelOf(const std::vector<std::array<double, 3>>& components, double dependency) {
    Model model;
    RunSummary summary;
    summary.dependency = Real::fromDouble(dependency);
    for (const auto& c : components) {
        const ComponentEstimate e = estimateComponent(
            Real::fromDouble(c[0]), Real::fromDouble(c[1]), Real::fromDouble(c[2]));
        summary.meanSum += e.mean;
        summary.sdSum += e.standardDeviation;
        summary.varianceSum += e.standardDeviation * e.standardDeviation;
        for (int i = 0; i < FractileCount; ++i) {
            summary.fractileSums[i] += e.fractiles[i];
        }
        model.parts.push_back({c[0], c[1], c[2], e.standardDeviation.toDouble()});
    }
    model.aggregate = aggregateEstimates(summary);
    model.dependency = dependency;
    model.meanSum = summary.meanSum.toDouble();
    model.independentSd = std::sqrt(summary.varianceSum.toDouble());
    return model;
}

// The probabilities of not exceeding F100, F95, ... F0.
constexpr std::array<double, 7> NotExceeding = {0, 0.05, 0.25, 0.5, 0.75, 0.95, 1};

TEST(TriangleQuantile, WorkedComponentsAndTheEnds) {
    // clang-format off
    struct Case { TrianglePart part; double q; double value; };
    const Case cases[] = {
        {{0, 5, 10}, 0, 0},     {{0, 5, 10}, 0.05, 1.5811}, {{0, 5, 10}, 0.5, 5},
        {{0, 5, 10}, 0.95, 8.4189}, {{0, 5, 10}, 1, 10},
        {{0, 2, 10}, 0.25, 2.2540}, {{0, 2, 10}, 0.2, 2},   {{0, 2, 10}, 0.95, 8},
        {{0, 0, 4}, 0.75, 2},   {{0, 4, 4}, 0.25, 2},       // the mode at an end
        {{3, 3, 3}, 0.4, 3},    {{0, 5, 10}, -1, 0},        {{0, 5, 10}, 2, 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part.minimum << " " << c.part.mode << " "
                                        << c.part.maximum << " at " << c.q);
        EXPECT_NEAR(triangleQuantile(c.part, c.q), c.value, 5e-5);
    }
}

TEST(StandardNormalQuantile, KnownDeviates) {
    // clang-format off
    struct Case { double q; double z; };
    const Case cases[] = {
        {0.5, 0}, {0.95, 1.6448536269514722}, {0.05, -1.6448536269514722},
        {0.75, 0.6744897501960817}, {0.99, 2.3263478740408408}, {0.01, -2.3263478740408408},
        {0.001, -3.090232306167813}, {1e-10, -6.361340902404056},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(standardNormalQuantile(c.q), c.z, 1e-12) << c.q;
    }
    EXPECT_EQ(standardNormalQuantile(0), -INFINITY);
    EXPECT_EQ(standardNormalQuantile(1), INFINITY);
}

// The curve passes through every reported fractile at its probability, within a pixel of a
// picture 270 pixels wide across the sums; it never falls; it ends at the two sums.
TEST(TotalCurve, PassesThroughTheReportedFractiles) {
    const std::vector<std::vector<std::array<double, 3>>> tables = {
        {{0, 5, 10}, {0, 2, 10}},
        {{1, 2, 30}, {5, 5, 6}, {-4, 0, 0}, {10, 20, 30}},
        {{0, 1, 100}, {0, 1, 100}, {0, 1, 100}},  // strongly skewed
    };
    for (const auto& table : tables) {
        for (double d : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message() << table.size() << " components, d " << d);
            const Model m = modelOf(table, d);
            const double low = m.aggregate.fractiles[0].toDouble();
            const double high = m.aggregate.fractiles[6].toDouble();
            const double pixel = (high - low) / 270;
            for (int i = 0; i < 7; ++i) {
                const double q = NotExceeding[i];
                const double value = (i == 0 || i == 6)
                                         ? (i == 0 ? low : high)
                                         : totalValueAt(m.parts, d, m.meanSum, m.independentSd, q);
                EXPECT_NEAR(value, m.aggregate.fractiles[i].toDouble(), pixel) << "F" << i;
            }
            const std::vector<CurvePoint> curve =
                totalCurve(m.parts, d, m.meanSum, m.independentSd);
            ASSERT_GE(curve.size(), 3u);
            EXPECT_EQ(curve.front(), (CurvePoint{0, low}));
            EXPECT_EQ(curve.back(), (CurvePoint{1, high}));
            EXPECT_NEAR(curve[1].probability, 0.01, 1e-12);
            EXPECT_NEAR(curve[curve.size() - 2].probability, 0.99, 1e-12);
            for (std::size_t k = 1; k < curve.size(); ++k) {
                EXPECT_GT(curve[k].probability, curve[k - 1].probability);
                if (k > 1 && k + 1 < curve.size()) {
                    EXPECT_GE(curve[k].value, curve[k - 1].value) << k;
                }
            }
        }
    }
}

TEST(TotalCurve, SingleComponentAndPointValues) {
    // One uncertain component: the reading forces d to 1, and the curve is its own
    // distribution.
    const Model one = modelOf({{0, 5, 10}}, 1);
    EXPECT_NEAR(totalValueAt(one.parts, 1, one.meanSum, one.independentSd, 0.05), 1.5811, 5e-5);
    // Point values only: one vertical step at their sum, whatever d.
    for (double d : {0.0, 0.5, 1.0}) {
        const Model points = modelOf({{2, 2, 2}, {3, 3, 3}}, d);
        for (const CurvePoint& p :
             totalCurve(points.parts, d, points.meanSum, points.independentSd)) {
            EXPECT_EQ(p.value, 5) << p.probability;
        }
    }
}

// Under independence with few strongly skewed parts, the normal fractiles fall outside the
// sums of the minima and maxima: the curve keeps them as computed (the picture clips).
TEST(TotalCurve, NormalFractilesOutsideTheSumsAreKept) {
    const Model m = modelOf({{0, 0, 100}, {0, 0, 1}}, 0);
    const double f95 = totalValueAt(m.parts, 0, m.meanSum, m.independentSd, 0.05);
    EXPECT_LT(f95, 0);
    EXPECT_NEAR(f95, m.aggregate.fractiles[1].toDouble(), 0.01);
    const std::vector<CurvePoint> curve = totalCurve(m.parts, 0, m.meanSum, m.independentSd);
    EXPECT_LT(curve[1].value, curve.front().value);
}

}  // namespace
}  // namespace kavren
