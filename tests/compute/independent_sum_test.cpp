/*
 * Checks the probability distribution of a sum of independent triangular parts against two
 * separately computed references. A test builds the sum and a reference from the same list of
 * parts, and expectAgreement then compares them both ways, from value to probability and from
 * probability to value. Exact fractions serve for the smaller or repeated sets, an inversion
 * integral for sets of up to 992 parts, and one test holds the two references against one another.
 * The remaining tests need no reference: they look at sums of plain points, at the order of the
 * values and at the way back from value to probability.
 */
#include "compute/independent_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "compute/sum_fixtures.h"
#include "compute/sum_references.h"

namespace kavren {
namespace {

using kavren::testing::ExactFractionSum;
using kavren::testing::InversionIntegralSum;

// The stated accuracy: 1e-9 in probability; 1e-9 of the range in value, or two steps of a
// double where the values themselves are so large that a double holds them no closer.
constexpr double Probability = 1e-9;

// The spacing is taken at the absolute value, so it is the same for either sign. For the parts
// near 1e12 below, the sum is about 2.5e12, where neighbouring doubles lie about 0.00049 apart:
// two steps give about 0.00098, while 1e-9 of the range of 5 would ask for 5e-9, which no double
// there can meet.
double valueTolerance(double value, double range) {
    const double step = std::nextafter(std::abs(value), INFINITY) - std::abs(value);
    return std::max(1e-9 * range, 2 * step);
}

// Fractions of 1 in spite of the name. 0 and 1 are left out because expectAgreement compares those
// two ends exactly. The outermost entries, 1e-6 from the ends, are still a thousand times the
// allowed error in probability.
const double Percents[] = {1e-6, 0.01, 0.05, 0.1,  0.2,  0.25,    0.5,
                           0.75, 0.8,  0.9,  0.95, 0.99, 1 - 1e-6};

struct Case {
    std::string name;
    std::vector<TrianglePart> parts;
};

// The distribution function against the reference at points across the whole range (and
// just outside it), and the values at the percentages against the reference's quantiles.
void expectAgreement(const Case& c, const IndependentSum& sum,
                     const std::function<double(double)>& reference,
                     const std::function<double(double)>& referenceValue, double from, double to) {
    SCOPED_TRACE(c.name);
    const double lowest = sumOf(c.parts, &TrianglePart::minimum);
    const double highest = sumOf(c.parts, &TrianglePart::maximum);
    // The ends are summed here from the parts, so they do not depend on the reference. This
    // comparison allows a few units in the last place, since the order of adding may change the
    // rounding.
    EXPECT_DOUBLE_EQ(sum.lowest(), lowest);
    EXPECT_DOUBLE_EQ(sum.highest(), highest);
    const double range = highest - lowest;
    // Steps of a 200th of the span, with two more on either side: from 0 to 10 the points run from
    // -0.1 to 10.1. When from and to are the ends of the distribution, the outer points ask for
    // probabilities of 0 and 1.
    for (int i = -2; i <= 202; ++i) {
        const double x = from + (to - from) * i / 200;
        EXPECT_NEAR(sum.probabilityAtMost(x), reference(x), Probability) << "at " << x;
    }
    for (double q : Percents) {
        const double expected = referenceValue(q);
        EXPECT_NEAR(sum.valueAt(q), expected, valueTolerance(expected, range)) << "at q " << q;
    }
    // No tolerance at the ends: the values for 0 and 1 must be the very doubles that summing the
    // parts' minimums and maximums gives.
    EXPECT_EQ(sum.valueAt(0), lowest);
    EXPECT_EQ(sum.valueAt(1), highest);
}

// The cases vary shape, sign, count and above all the ratio of widths. With widths from 1e-30 to
// 1e18 the value tolerance is about 1.3e9, so the narrow parts cannot show in the values; they
// must merely not upset the result.
TEST(IndependentSum, AgreesWithExactFractions) {
    const std::vector<Case> cases = {
        {"a mode inside", parts({{0, 2, 10}})},
        {"the mode at the minimum", parts({{0, 0, 10}})},
        {"the mode at the maximum", parts({{0, 10, 10}})},
        {"point values mixed in", parts({{5, 5, 5}, {0, 3, 10}, {-2, -2, -2}, {1, 4, 6}})},
        {"two equal triangles", parts({{0, 5, 10}, {0, 5, 10}})},
        {"negative values", parts({{-10, -8, -1}, {-3, -3, 2}, {-100, -20, -20}})},
        {"widths of 1e-6 and 1e6 together",
         parts({{0, 2e5, 1e6}, {1, 1.0000004, 1.000001}, {3e5, 3e5, 1.3e6}, {-5e-7, 0, 5e-7}})},
        {"widths from 1e-30 to 1e18",
         parts({{0, 5e-31, 1e-30}, {0, 3e17, 1e18}, {5, 6, 9}, {-2e17, -2e17, 1e17}})},
        {"six of every shape and size", parts({{0, 0, 1},
                                               {0, 1, 1},
                                               {-3, 0.5, 2},
                                               {10, 10.001, 10.01},
                                               {-50, 20, 30},
                                               {0, 0.25, 0.5}})},
        {"modes a hair from the ends", parts({{0, 1e-9, 1}, {0, 1 - 1e-9, 1}, {0, 0.5, 1}})},
        {"values far larger than the range",
         parts({{1e12, 1e12 + 1, 1e12 + 3}, {2e12, 2e12 + 2, 2e12 + 2}, {-5e11, -5e11, -5e11}})},
        {"one wide, ten a thousandth as wide",
         concat(parts({{0, 0, 1}}), repeated({0, 0.0002, 0.001}, 10))},
        {"one wide, ten a hundred thousandth as wide",
         concat(parts({{0, 0, 1}}), repeated({0, 0.000002, 0.00001}, 10))},
        {"two wide, twenty narrow",
         concat(parts({{0, 0, 1}, {0, 1, 1}}), repeated({0, 0.0001, 0.0003}, 20))},
        {"three wide of every shape, twelve narrow",
         concat(parts({{0, 0.2, 1}, {0, 0.4, 1}, {0, 0, 1}}), repeated({0, 0.001, 0.003}, 12))},
        {"forty equal", repeated({0, 2, 10}, 40)},
        {"twenty-four with the mode at the minimum", repeated({0, 0, 1}, 24)},
    };
    for (const Case& c : cases) {
        const IndependentSum sum(c.parts);
        const ExactFractionSum exact(c.parts);
        const double lowest = sum.lowest(), highest = sum.highest();
        expectAgreement(
            c, sum, [&](double x) { return exact.cdf(x); },
            [&](double q) {
                // The last argument grows with the range and is a thousandth of the 1e-9 of the
                // range allowed in value.
                return exact.quantile(q, lowest, highest, (highest - lowest) * 1e-12);
            },
            lowest, highest);
    }
}

TEST(IndependentSum, AgreesWithTheInversionIntegralForManyComponents) {
    const std::vector<Case> cases = {
        {"992 typed-looking components", typedLookingParts(992)},
        {"992 of every shape, negative values and point values", everyShapeParts(992)},
        {"992 with widths of 1e-6 and 1e6 alternating", alternatingWidthParts(992)},
        {"60 of every shape", everyShapeParts(60)},
    };
    // The sum of hundreds of parts gathers in a small piece of its full range, so points spread
    // over that whole range would mostly compare 0 with 0 and 1 with 1. Within this reach the
    // points lie 0.06 standard deviations apart.
    constexpr double Reach = 6;  // standard deviations about the mean
    for (const Case& c : cases) {
        const IndependentSum sum(c.parts);
        const InversionIntegralSum integral(c.parts, Reach);
        const double mean = integral.mean(), sd = integral.sd();
        const double from = mean - Reach * sd, to = mean + Reach * sd;
        const auto reference = [&](double x) { return integral.cdf(x); };
        expectAgreement(
            c, sum, reference,
            [&](double q) { return quantileByHalving(reference, q, from - sd, to + sd); }, from,
            to);
    }
}

TEST(IndependentSum, TheTwoReferencesAgree) {
    // The inversion integral checked where the exact fractions can still be had.
    const std::vector<Case> cases = {
        {"forty equal", repeated({0, 2, 10}, 40)},
        {"twenty-four with the mode at the minimum", repeated({0, 0, 1}, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactFractionSum exact(c.parts);
        const InversionIntegralSum integral(c.parts, 6);
        for (int i = -24; i <= 24; ++i) {
            // The product is a double before the division, so i / 4 is not cut to an integer: the
            // points run from -6 to 6 standard deviations in quarters. The limit of 1e-12 is a
            // thousandth of the one used against IndependentSum.
            const double x = integral.mean() + integral.sd() * i / 4;
            EXPECT_NEAR(integral.cdf(x), exact.cdf(x), 1e-12) << "at " << x;
        }
    }
}

TEST(IndependentSum, PointValuesAloneAreTheirSum) {
    // With no width the distribution is a single step at 3 - 1.5 + 0 = 1.5. These numbers are
    // exact in binary, so equality can be asked for, and the probability is already 1 at the point
    // itself because "at most" includes it.
    const IndependentSum sum(parts({{3, 3, 3}, {-1.5, -1.5, -1.5}, {0, 0, 0}}));
    for (double q : {0.0, 1e-9, 0.5, 1.0}) {
        EXPECT_EQ(sum.valueAt(q), 1.5) << q;
    }
    EXPECT_EQ(sum.probabilityAtMost(1.4999999), 0);
    EXPECT_EQ(sum.probabilityAtMost(1.5), 1);
}

TEST(IndependentSum, ValuesNeverFallAndGiveTheirProbabilityBack) {
    const std::vector<Case> cases = {
        {"one skewed", parts({{0, 1, 100}})},
        {"a few of every shape", everyShapeParts(5)},
        {"one wide, ten narrow", concat(parts({{0, 0, 1}}), repeated({0, 0.0002, 0.001}, 10))},
        {"992 typed-looking components", typedLookingParts(992)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IndependentSum sum(c.parts);
        const double range = sum.highest() - sum.lowest();
        double previous = sum.valueAt(0);
        for (int i = 1; i <= 1000; ++i) {
            const double q = i / 1000.0;
            const double value = sum.valueAt(q);
            // Equal neighbours are allowed; only a fall is an error.
            EXPECT_GE(value, previous) << "at q " << q;
            previous = value;
            // A q of 1 takes part in the order check alone. For the skewed triangle from 0 to 100
            // the margin below is 1e-7.
            if (i < 1000) {
                // Within the stated accuracy in value: the probability just below and just
                // above the value bracket q.
                const double margin = 1e-9 * range;
                EXPECT_LE(sum.probabilityAtMost(value - margin), q + Probability) << q;
                EXPECT_GE(sum.probabilityAtMost(value + margin), q - Probability) << q;
            }
        }
    }
}

}  // namespace
}  // namespace kavren
