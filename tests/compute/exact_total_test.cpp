/*
 * Checks TotalModels, which gives the value that a sum of triangular components stays within with
 * probability q. It does so twice, from the exact independent sum and from a normal approximation,
 * each blended by the dependency d with the sum of the components' own quantiles. The helpers work
 * out mean, deviation and dependent sum outside the class, and ExactFractionSum supplies the exact
 * reference for a few components. Later tests cover rising values, the way back from value to
 * probability, the ends, extrapolation and the largest gap between two curves.
 */
#include "compute/exact_total.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/sum_fixtures.h"
#include "compute/sum_references.h"

namespace kavren {
namespace {

using kavren::testing::ExactFractionSum;

double meanOf(const std::vector<TrianglePart>& parts) {
    long double sum = 0;
    for (const TrianglePart& p : parts) {
        sum += (p.minimum + p.mode + p.maximum) / 3;
    }
    return static_cast<double>(sum);
}

// Variances add for independent parts, so the root is taken once, after the sum. Adding the
// deviations instead would give the fully dependent spread.
double independentSdOf(const std::vector<TrianglePart>& parts) {
    long double sum = 0;
    for (const TrianglePart& p : parts) {
        sum += p.standardDeviation * p.standardDeviation;
    }
    return std::sqrt(static_cast<double>(sum));
}

// The models take mean and independent deviation as given by the caller, so both must come from
// the same parts.
TotalModels modelsOf(const std::vector<TrianglePart>& parts, double dependency) {
    return TotalModels(parts, dependency, meanOf(parts), independentSdOf(parts));
}

// Full dependency puts all parts at the same q at once, so their quantiles simply add: the worked
// pair at 0.05 gives 1.5811 + 1 = 2.5811.
double dependentSum(const std::vector<TrianglePart>& parts, double q) {
    long double sum = 0;
    for (const TrianglePart& p : parts) {
        sum += triangleQuantile(p, q);
    }
    return static_cast<double>(sum);
}

// The ends 0 and 1 are missing because the normal quantile is infinite there; tests that need the
// ends ask for them separately.
const double Percents[] = {0.01, 0.05, 0.1, 0.2, 0.25, 0.5, 0.75, 0.8, 0.9, 0.95, 0.99};

struct Case {
    std::string name;
    std::vector<TrianglePart> parts;
};

const std::vector<Case>& fewComponents() {
    // Chosen for the awkward shapes: a mode at either end, a point value with no width, and widths
    // twelve orders of magnitude apart in one sum.
    static const std::vector<Case> cases = {
        {"the worked pair", parts({{0, 5, 10}, {0, 2, 10}})},
        {"every shape, point values and negative values",
         parts({{-10, -8, -1}, {-3, -3, 2}, {0, 7, 7}, {4, 4, 4}, {1e-6, 2e-6, 4e-6}})},
        {"widths of 1e-6 and 1e6 together", parts({{0, 2e5, 1e6}, {1, 1.0000004, 1.000001}})},
    };
    return cases;
}

TEST(ExactTotal, BlendsTheDependentAndTheExactIndependentSum) {
    // At each q: d times the sum of the components' values plus 1 - d times the exact
    // fractions' value of the independent sum.
    for (const Case& c : fewComponents()) {
        const ExactFractionSum exact(c.parts);
        const double lowest = sumOf(c.parts, &TrianglePart::minimum);
        const double highest = sumOf(c.parts, &TrianglePart::maximum);
        const double range = highest - lowest;
        for (double d : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", d " << d);
            const TotalModels models = modelsOf(c.parts, d);
            for (double q : Percents) {
                // The reference is asked for to 1e-12 of the range, a thousand times finer than
                // the 1e-9 allowed in the comparison, so its own error hardly counts.
                const double independent = exact.quantile(q, lowest, highest, range * 1e-12);
                const double expected = d * dependentSum(c.parts, q) + (1 - d) * independent;
                EXPECT_NEAR(models.exactValueAt(q), expected, 1e-9 * range) << "q " << q;
            }
            // At the ends the dependent and the independent sum agree, so the blend d * lowest +
            // (1 - d) * lowest is the lowest sum for each d.
            EXPECT_DOUBLE_EQ(models.exactValueAt(0), lowest);
            EXPECT_DOUBLE_EQ(models.exactValueAt(1), highest);
        }
    }
}

TEST(ExactTotal, FullDependencyIsTheSumOfTheComponentsValuesInBoth) {
    for (const Case& c : fewComponents()) {
        SCOPED_TRACE(c.name);
        // With d = 1 the weight 1 - d is zero, so the exact and the approximate model must both
        // fall back to the same dependent sum.
        const TotalModels models = modelsOf(c.parts, 1);
        for (double q : Percents) {
            EXPECT_DOUBLE_EQ(models.exactValueAt(q), dependentSum(c.parts, q)) << q;
            EXPECT_DOUBLE_EQ(models.approximateValueAt(q), dependentSum(c.parts, q)) << q;
        }
    }
}

TEST(ExactTotal, TheApproximationIsTheComputationsOwnBlend) {
    const std::vector<TrianglePart> p = parts({{0, 5, 10}, {0, 2, 10}});
    for (double d : {0.0, 0.25, 0.5}) {
        const TotalModels models = modelsOf(p, d);
        for (double q : Percents) {
            // Worked at q = 0.5 and d = 0.25: the normal value is the mean 9, the dependent sum
            // 8.6754, and the blend 0.25 * 8.6754 + 0.75 * 9 = 8.9189.
            const double normal = meanOf(p) + standardNormalQuantile(q) * independentSdOf(p);
            EXPECT_NEAR(models.approximateValueAt(q), d * dependentSum(p, q) + (1 - d) * normal,
                        1e-12)
                << d << " " << q;
        }
    }
}

TEST(ExactTotal, ValuesNeverFallAndProbabilitiesGiveTheirValueBack) {
    const std::vector<Case> cases = {
        {"the worked pair", parts({{0, 5, 10}, {0, 2, 10}})},
        {"one strongly skewed", parts({{0, 0.5, 100}})},
        {"of every shape", everyShapeParts(40)},
        {"992 typed-looking components", typedLookingParts(992)},
    };
    for (const Case& c : cases) {
        for (double d : {0.0, 0.3, 1.0}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", d " << d);
            const TotalModels models = modelsOf(c.parts, d);
            double previousExact = models.exactValueAt(0);
            // The exact curve starts at the sum of the minima, but the normal part has no lower
            // end, so the approximation starts from minus infinity.
            double previousApproximate = -INFINITY;
            // Runs from 1 to 399 so that q stays strictly between 0 and 1, where the normal
            // quantile is finite.
            for (int i = 1; i < 400; ++i) {
                const double q = i / 400.0;
                const double exact = models.exactValueAt(q);
                const double approximate = models.approximateValueAt(q);
                EXPECT_GE(exact, previousExact) << q;
                EXPECT_GE(approximate, previousApproximate) << q;
                previousExact = exact;
                previousApproximate = approximate;
                // The value just found is turned back into its probability. Reading the optional
                // directly is allowed because each d here lies from 0 to 1, where a probability
                // exists.
                EXPECT_NEAR(*models.exactProbabilityWithin(exact), q, 1e-9) << q;
                EXPECT_NEAR(*models.approximateProbabilityWithin(approximate), q, 1e-9) << q;
            }
        }
    }
}

TEST(ExactTotal, ProbabilitiesBeyondTheEnds) {
    const std::vector<TrianglePart> p = parts({{0, 5, 10}, {0, 2, 10}});
    const TotalModels independent = modelsOf(p, 0);
    EXPECT_EQ(*independent.exactProbabilityWithin(-0.001), 0);
    // 20 is the sum of the maxima, so the exact probability is exactly 1 there, not merely close
    // to it.
    EXPECT_EQ(*independent.exactProbabilityWithin(20), 1);
    // The normal part knows no ends: a little below the sum of the minima is still likely.
    EXPECT_GT(*independent.approximateProbabilityWithin(-0.001), 0);
    // 20 lies (20 - 9) / 2.9721, about 3.7 deviations, above the mean, so the normal curve still
    // leaves a little probability beyond it.
    EXPECT_LT(*independent.approximateProbabilityWithin(20), 1);
    // Under full dependency the normal part has no weight, and the approximation gets the same
    // firm ends as the exact sum.
    const TotalModels dependent = modelsOf(p, 1);
    EXPECT_EQ(*dependent.approximateProbabilityWithin(-0.001), 0);
    EXPECT_EQ(*dependent.approximateProbabilityWithin(20), 1);
}

TEST(ExactTotal, ManySimilarComponentsAreCloseToNormal) {
    // The central limit: for 992 components the exact fractiles lie within 2 % of a
    // standard deviation of the normal approximation's; for 3 skewed ones they do not.
    const std::vector<TrianglePart> many = typedLookingParts(992);
    const TotalModels models = modelsOf(many, 0);
    const double sd = independentSdOf(many);
    for (double q : Percents) {
        EXPECT_NEAR(models.exactValueAt(q), models.approximateValueAt(q), 0.02 * sd) << q;
    }
    const std::vector<TrianglePart> few = repeated({0, 0, 10}, 3);
    const TotalModels skewed = modelsOf(few, 0);
    // The counterpart to the loop above: three triangles with the mode at the minimum are still
    // skewed in sum. The deviation is sqrt(3 * 100 / 18) = 4.08, so the gap must exceed about 0.2.
    EXPECT_GT(std::abs(skewed.exactValueAt(0.05) - skewed.approximateValueAt(0.05)),
              0.05 * independentSdOf(few));
}

TEST(ExactTotal, OneSkewedComponentDiffersByItsOwnQuantile) {
    // Independence alone (the computation forces full dependency for one uncertain
    // component, so this is the blend's independent end): the exact total is the
    // triangle's own quantile, the approximation its mean plus z times its deviation.
    const TrianglePart part = partOf({0, 0.5, 100});
    // Built directly rather than with modelsOf; the mean passed in is 100.5 / 3 = 33.5.
    const TotalModels models({part}, 0, (0 + 0.5 + 100) / 3, part.standardDeviation);
    for (double q : Percents) {
        EXPECT_NEAR(models.exactValueAt(q), triangleQuantile(part, q), 1e-7) << q;
        EXPECT_NEAR(models.approximateValueAt(q),
                    (0 + 0.5 + 100) / 3 + standardNormalQuantile(q) * part.standardDeviation, 1e-12)
            << q;
    }
    // The approximation puts its median at the mean; the exact one far below it.
    EXPECT_NEAR(models.exactValueAt(0.5), 100 - std::sqrt(0.5 * 100 * 99.5), 1e-7);
}

TEST(ExactTotal, ADependencyOutsideZeroToOneExtrapolatesAndIsNoDistribution) {
    const std::vector<TrianglePart> p = parts({{0, 5, 10}, {0, 2, 10}});
    const TotalModels independent = modelsOf(p, 0);
    for (double d : {-0.5, 1.5}) {
        const TotalModels models = modelsOf(p, d);
        // Outside 0 to 1 one of the two weights is negative, so values need not rise with q and a
        // value need not have one probability. The probability lookups therefore return nothing,
        // while values can still be asked for.
        EXPECT_FALSE(models.isDistribution());
        EXPECT_FALSE(models.exactProbabilityWithin(9).has_value());
        EXPECT_FALSE(models.approximateProbabilityWithin(9).has_value());
        for (double q : {0.05, 0.5, 0.95}) {
            EXPECT_NEAR(models.exactValueAt(q),
                        d * dependentSum(p, q) + (1 - d) * independent.exactValueAt(q), 1e-12)
                << d << " " << q;
        }
    }
    // Both limits themselves still count as distributions.
    EXPECT_TRUE(modelsOf(p, 0).isDistribution());
    EXPECT_TRUE(modelsOf(p, 1).isDistribution());
}

TEST(ExactTotal, TheLargestDifferenceOfTheCurves) {
    const std::vector<CurvePoint> exact = {{0, 0}, {0.25, 2}, {0.5, 5}, {0.75, 7}, {1, 10}};
    // clang-format off
    struct Case { std::vector<double> approximation; double difference, probability; };
    // The difference is approximation minus exact and keeps its sign, while its size alone decides
    // which is largest. In the third case 4.5 - 5 = -0.5 and 7.5 - 7 = 0.5 tie, and the earlier
    // probability wins. Equal curves give 0 at the first point.
    const Case cases[] = {
        {{0, 2, 5, 7, 10}, 0, 0},          // one curve
        {{0, 1.5, 5.2, 7, 10}, -0.5, 0.25},  // below the exact one
        {{0, 2.1, 4.5, 7.5, 10}, -0.5, 0.5},  // the first of two as large, below
        {{0, 2.4, 5, 6.9, 10}, 0.4, 0.25},    // above
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<CurvePoint> approximation;
        for (std::size_t i = 0; i < exact.size(); ++i) {
            // The approximation takes its probabilities from the exact curve, so the two lists
            // match point for point.
            approximation.push_back({exact[i].probability, c.approximation[i]});
        }
        const CurveDifference found = largestDifference(approximation, exact);
        EXPECT_NEAR(found.difference, c.difference, 1e-12) << c.probability;
        // Exact equality works because the probability found is one of those put in.
        EXPECT_EQ(found.probability, c.probability);
    }
}

}  // namespace
}  // namespace kavren
