/*
 * Checks aggregateEstimates against worked figures, against the column sums and against the blend
 * between them. Each test builds a RunSummary with summaryOf, which runs estimateComponent on
 * triples of minimum, mode and maximum and adds up the results, so a change in the component
 * estimates shows here too. The dependency travels inside the summary. Where the result must be
 * one of the sums itself it is compared exactly, elsewhere within a tolerance.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "compute/aggregate_estimates.h"
#include "compute/estimate_component.h"

namespace kavren::test {
namespace {

Real real(double value) {
    return Real::fromDouble(value);
}

// The running sums of the given components, as the reading collects them.
RunSummary summaryOf(const std::vector<std::array<double, 3>>& components, double dependency) {
    RunSummary summary;
    summary.dependency = real(dependency);
    for (const auto& c : components) {
        const ComponentEstimate e = estimateComponent(real(c[0]), real(c[1]), real(c[2]));
        summary.meanSum += e.mean;
        summary.sdSum += e.standardDeviation;
        // Deviations and variances are both summed because full dependency adds deviations while
        // independence adds variances. For the worked pair the first gives 4.2015, the second the
        // root of 4.1667 + 4.6667, which is 2.9721.
        summary.varianceSum += e.standardDeviation * e.standardDeviation;
        for (int i = 0; i < FractileCount; ++i) {
            summary.fractileSums[i] += e.fractiles[i];
        }
        ++summary.componentCount;
    }
    return summary;
}

// The second triangle is skewed on purpose: the means add to 5 + 4 = 9 but the medians to 5 +
// 3.6754 = 8.6754, so a mix-up of the two sums is noticed.
const std::vector<std::array<double, 3>> WorkedComponents = {{0, 5, 10}, {0, 2, 10}};

TEST(AggregateEstimates, WorkedExampleToFourDecimals) {
    struct Case {
        double d;
        double standardDeviation;
        std::array<double, 7> fractiles;
    };
    // The middle row is the mean of the outer two, for example F50 = (9 + 8.6754) / 2 = 8.8377.
    // The first and last fractiles stay 0 and 20 at each dependency.
    const Case cases[] = {
        {0, 2.9721, {0, 4.1109, 6.9968, 9, 11.0032, 13.8891, 20}},
        {0.5, 3.5868, {0, 3.3460, 6.3932, 8.8377, 11.4978, 15.1540, 20}},
        {1, 4.2015, {0, 2.5811, 5.7896, 8.6754, 11.9923, 16.4189, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const AggregateEstimate a = aggregateEstimates(summaryOf(WorkedComponents, c.d));
        EXPECT_NEAR(a.mean.toDouble(), 9, 5e-5);
        EXPECT_NEAR(a.standardDeviation.toDouble(), c.standardDeviation, 5e-5);
        for (int i = 0; i < 7; ++i) {
            EXPECT_NEAR(a.fractiles[i].toDouble(), c.fractiles[i], 5e-5) << i;
        }
    }
}

TEST(AggregateEstimates, FullDependencyTakesTheColumnSums) {
    const RunSummary s = summaryOf(WorkedComponents, 1);
    const AggregateEstimate a = aggregateEstimates(s);
    // Exact equality is meant here: at dependency 1 the sums must come through without the
    // rounding a blend could add.
    EXPECT_EQ(a.mean, s.meanSum);
    EXPECT_EQ(a.standardDeviation, s.sdSum);
    EXPECT_EQ(a.fractiles, s.fractileSums);
    // The median of the sum is the sum of the medians, not the sum of the means.
    EXPECT_NE(a.fractiles[3], s.meanSum);
}

TEST(AggregateEstimates, IndependenceIsTheNormalApproximation) {
    const RunSummary s = summaryOf(WorkedComponents, 0);
    const AggregateEstimate a = aggregateEstimates(s);
    // Taken with the Real square root, not std::sqrt, so that the deviation can be compared
    // exactly.
    const Real root = squareRoot(s.varianceSum);
    EXPECT_EQ(a.standardDeviation, root);
    // The two ends are not taken from the normal curve, which has none; they remain the sums of
    // the minima and maxima.
    EXPECT_EQ(a.fractiles[0], s.fractileSums[0]);
    EXPECT_EQ(a.fractiles[3], s.meanSum);
    EXPECT_EQ(a.fractiles[6], s.fractileSums[6]);
    const double m = s.meanSum.toDouble();
    EXPECT_NEAR(m - a.fractiles[1].toDouble(), a.fractiles[5].toDouble() - m, 1e-9);
    EXPECT_NEAR(m - a.fractiles[2].toDouble(), a.fractiles[4].toDouble() - m, 1e-9);
    // With a root of 2.9721 this distance is 4.8891, which puts F95 at 9 - 4.8891 = 4.1109 as in
    // the worked table.
    EXPECT_NEAR(m - a.fractiles[1].toDouble(), 1.645 * root.toDouble(), 1e-9);
    EXPECT_NEAR(m - a.fractiles[2].toDouble(), 0.674 * root.toDouble(), 1e-9);
}

TEST(AggregateEstimates, OnlyExactOneAndZeroAreTheLimitingCases) {
    const AggregateEstimate full = aggregateEstimates(summaryOf(WorkedComponents, 1));
    const AggregateEstimate none = aggregateEstimates(summaryOf(WorkedComponents, 0));
    struct Case {
        double d;
        const AggregateEstimate& near;
    };
    // Each d is 0.0001 from its limit, which moves the deviation by about 0.0001 * (4.2015 -
    // 2.9721) = 0.00012: enough to differ from the limit, yet inside the 1e-3 allowed below.
    const Case cases[] = {{0.9999, full}, {1.0001, full}, {0.0001, none}, {-0.0001, none}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const RunSummary s = summaryOf(WorkedComponents, c.d);
        const AggregateEstimate a = aggregateEstimates(s);
        const double root = std::sqrt(s.varianceSum.toDouble());
        // The blend, not either limit.
        EXPECT_NE(a.standardDeviation, c.near.standardDeviation);
        EXPECT_NEAR(a.standardDeviation.toDouble(), (s.sdSum.toDouble() - root) * c.d + root, 1e-9);
        EXPECT_NEAR(a.standardDeviation.toDouble(), c.near.standardDeviation.toDouble(), 1e-3);
        EXPECT_EQ(a.fractiles[0], s.fractileSums[0]);
        EXPECT_EQ(a.fractiles[6], s.fractileSums[6]);
    }
}

TEST(AggregateEstimates, HalfDependencyIsTheMidpoint) {
    const AggregateEstimate full = aggregateEstimates(summaryOf(WorkedComponents, 1));
    const AggregateEstimate none = aggregateEstimates(summaryOf(WorkedComponents, 0));
    const AggregateEstimate half = aggregateEstimates(summaryOf(WorkedComponents, 0.5));
    EXPECT_NEAR(half.standardDeviation.toDouble(),
                (full.standardDeviation.toDouble() + none.standardDeviation.toDouble()) / 2, 1e-9);
    // The ends are left out because they do not depend on d.
    for (int i = 1; i < 6; ++i) {
        EXPECT_NEAR(half.fractiles[i].toDouble(),
                    (full.fractiles[i].toDouble() + none.fractiles[i].toDouble()) / 2, 1e-9)
            << i;
    }
}

TEST(AggregateEstimates, DependencyOutsideTheRangeExtrapolates) {
    const RunSummary s = summaryOf(WorkedComponents, 2);
    const AggregateEstimate a = aggregateEstimates(s);
    const double root = std::sqrt(s.varianceSum.toDouble());
    // The dependency is not clamped: 2 gives (4.2015 - 2.9721) * 2 + 2.9721, about 5.4309, beyond
    // the fully dependent deviation.
    EXPECT_NEAR(a.standardDeviation.toDouble(), (s.sdSum.toDouble() - root) * 2 + root, 1e-9);
}

TEST(AggregateEstimates, SinglePointValueIsThatValueWhateverTheDependency) {
    for (double d : {0.0, 0.3, 1.0}) {
        SCOPED_TRACE(d);
        const AggregateEstimate a = aggregateEstimates(summaryOf({{12.5, 12.5, 12.5}}, d));
        EXPECT_EQ(a.mean, real(12.5));
        EXPECT_TRUE(a.standardDeviation.isZero());
        for (Real fractile : a.fractiles) {
            // Column sum and normal value are both 12.5 when the deviation is zero, so any
            // weighting of them gives 12.5 again.
            EXPECT_EQ(fractile, real(12.5));
        }
    }
}

TEST(AggregateEstimates, NormalFractilesMayLeaveTheRangeOfTheSums) {
    // A strongly skewed component: F95 of the normal approximation falls below the
    // sum of the minima, and is kept so.
    const RunSummary s = summaryOf({{0, 0, 100}}, 0);
    const AggregateEstimate a = aggregateEstimates(s);
    // The mean is 33.33 and the deviation 23.57, so F95 is 33.33 - 1.645 * 23.57, about -5.44,
    // while the minimum is 0.
    EXPECT_LT(a.fractiles[1], a.fractiles[0]);
}

}  // namespace
}  // namespace kavren::test
