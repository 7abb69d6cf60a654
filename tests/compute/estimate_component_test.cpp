/*
 * Checks the estimates of a single triangular component in three ways: against worked figures,
 * against closed formulas in double, and bit for bit against reference::estimateComponent. The
 * arguments go in as minimum, mode, maximum. In the result, fractile 0 is the minimum and 6 the
 * maximum, while 1 to 5 belong to the probabilities 0.95 down to 0.05 of being exceeded, so values
 * rise as probabilities fall. Overflow is an expected outcome as well and arrives as a
 * RuntimeError.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "base/program_end.h"
#include "compute/estimate_component.h"
#include "compute/reference_estimate.h"
#include "number/real_oracle.h"

namespace kavren::test {
namespace {

Real real(double value) {
    return Real::fromDouble(value);
}

struct WorkedExample {
    double minimum, mode, maximum;
    double mean, standardDeviation;
    std::array<double, 7> fractiles;
};

TEST(EstimateComponent, WorkedExamplesToFourDecimals) {
    const std::vector<WorkedExample> examples = {
        {0, 5, 10, 5, 2.0412, {0, 1.5811, 3.5355, 5, 6.4645, 8.4189, 10}},
        {0, 2, 10, 4, 2.1602, {0, 1, 2.2540, 3.6754, 5.5279, 8, 10}},
    };
    for (const WorkedExample& x : examples) {
        SCOPED_TRACE(x.mode);
        const ComponentEstimate e =
            estimateComponent(real(x.minimum), real(x.mode), real(x.maximum));
        EXPECT_NEAR(e.mean.toDouble(), x.mean, 5e-5);
        EXPECT_NEAR(e.standardDeviation.toDouble(), x.standardDeviation, 5e-5);
        for (int i = 0; i < 7; ++i) {
            EXPECT_NEAR(e.fractiles[i].toDouble(), x.fractiles[i], 5e-5) << i;
        }
        // The estimate is made from three numbers alone, so the name stays empty for the caller to
        // fill.
        EXPECT_TRUE(e.name.empty());
    }
}

// The quantile at cumulative probability 1 - p of the triangle, in closed form.
double quantile(double a, double c, double b, double p) {
    const double q = 1 - p;
    // The mode has the share (c - a) / (b - a) of the probability below it, which decides the
    // side. For 0, 2, 10 the share is 0.2: p = 0.95 gives q = 0.05 and 0 + sqrt(0.05 * 10 * 2) = 1
    // on the rising side, p = 0.75 gives 10 - sqrt(0.75 * 10 * 8) = 2.2540 on the falling one.
    // Needs b above a, or the share is 0 / 0.
    if (q <= (c - a) / (b - a)) {
        return a + std::sqrt(q * (b - a) * (c - a));
    }
    return b - std::sqrt(p * (b - a) * (b - c));
}

TEST(EstimateComponent, EachFractileCaseFollowsTheTriangle) {
    struct Case {
        const char* description;
        double a, c, b;
    };
    // The last two triangles have only one sloping side, so one of the two square root formulas
    // has a zero factor and must not be chosen for the inner fractiles.
    const Case cases[] = {
        {"mode inside, skewed low", 10, 12, 30},
        {"mode inside, skewed high", -8, 7, 9},
        {"mode at the minimum", 100, 100, 250},
        {"mode at the maximum", 40, 75, 75},
    };
    const double p[] = {0.95, 0.75, 0.5, 0.25, 0.05};
    for (const Case& x : cases) {
        SCOPED_TRACE(x.description);
        const ComponentEstimate e = estimateComponent(real(x.a), real(x.c), real(x.b));
        EXPECT_EQ(e.fractiles[0], real(x.a));
        EXPECT_EQ(e.fractiles[6], real(x.b));
        for (int i = 0; i < 5; ++i) {
            const double expected = quantile(x.a, x.c, x.b, p[i]);
            // p leaves out both ends, hence the shift by one. The tolerance grows with the width
            // of the triangle, as the square root terms do.
            EXPECT_NEAR(e.fractiles[i + 1].toDouble(), expected, 1e-9 * std::fabs(x.b - x.a))
                << p[i];
        }
        EXPECT_NEAR(e.mean.toDouble(), (x.a + x.b + x.c) / 3, 1e-9 * std::fabs(x.b));
        const double variance =
            (x.a * x.a + x.b * x.b + x.c * x.c - x.a * x.b - x.a * x.c - x.b * x.c) / 18;
        EXPECT_NEAR(e.standardDeviation.toDouble(), std::sqrt(variance), 1e-9 * std::fabs(x.b));
    }
}

TEST(EstimateComponent, ProbabilityAboveTheModeEqualToPGivesTheMode) {
    struct Case {
        double a, c, b;
        int fractile;  // r = (b - c) / (b - a) equals this fractile's probability
    };
    // Exact equality can be asked for because the roots are of perfect squares. For 0, 75, 100 at
    // p = 0.25 the rising side gives sqrt(0.75 * 100 * 75) = 75 and the falling side 100 -
    // sqrt(100 * 0.25 * 25) = 75.
    const Case cases[] = {{0, 5, 10, 3}, {0, 75, 100, 4}, {0, 25, 100, 2}, {-4, 0, 4, 3}};
    for (const Case& x : cases) {
        SCOPED_TRACE(x.c);
        const ComponentEstimate e = estimateComponent(real(x.a), real(x.c), real(x.b));
        EXPECT_EQ(e.fractiles[x.fractile], real(x.c));
    }
}

TEST(EstimateComponent, EqualityOfRAndPTakesTheRisingSide) {
    // Min. 0, Mode 1, Max. 20: r = 19/20 rounds to the same real as 0.95. The two
    // sides differ in their last bits here, so the test r <= p decides.
    const Real a = real(0), c = real(1), b = real(20);
    const Real p = fractileProbabilities()[0];
    // The test rests on this equality, so it stops here if the rounding of Real ever changes it.
    ASSERT_EQ((b - c) / (b - a), p);
    const Real one = Real::fromInteger(1);
    // The factors are grouped as written because each operation rounds; another grouping could
    // change the last bits that are compared here.
    const Real rising = squareRoot(((one - p) * (b - a)) * (c - a)) + a;
    const Real falling = b - squareRoot(((b - a) * p) * (b - c));
    // If both sides gave the same real, the last check could not tell r <= p from r < p.
    ASSERT_NE(rising, falling);
    EXPECT_EQ(estimateComponent(a, c, b).fractiles[1], rising);
}

TEST(EstimateComponent, PointValueHasNoSpread) {
    for (double value : {0.4, 12.5, -3.7, 0.1, 1234.56, 0.0}) {
        SCOPED_TRACE(value);
        const Real x = real(value);
        const ComponentEstimate e = estimateComponent(x, x, x);
        EXPECT_TRUE(e.standardDeviation.isZero());
        for (Real fractile : e.fractiles) {
            EXPECT_EQ(fractile, x);
        }
        // The mean may be off by rounding, since three values are added and divided, while the
        // fractiles must match exactly. For 0.0 the tolerance is itself zero, so that mean must be
        // exact.
        EXPECT_NEAR(e.mean.toDouble(), value, 1e-11 * std::fabs(value));
    }
}

TEST(EstimateComponent, RoundingResiduesNeverReachTheSquareRoot) {
    // Nearly equal values: the expression, evaluated in its order, comes out below
    // zero for some and above zero for others; both are finite results.
    const Real x = real(0.1);
    const Real step = real(std::ldexp(1.0, -43));  // one unit in the last place of 0.1
    // The names below and above tell the sign of the residue, not the place of the value: both
    // maxima lie above x, by two units and by three.
    const Real below = x + step + step;            // gives a negative residue
    const ComponentEstimate negative = estimateComponent(x, x, below);
    // A negative residue must become zero before the root is taken, so the deviation is exactly
    // zero although the three values are not all equal.
    EXPECT_TRUE(negative.standardDeviation.isZero());

    const Real above = x + step + step + step;  // gives a positive residue, kept
    const ComponentEstimate positive = estimateComponent(x, x, above);
    EXPECT_GT(positive.standardDeviation.toDouble(), 0.0);
    EXPECT_LT(positive.standardDeviation.toDouble(), 1e-6);
}

TEST(EstimateComponent, ResultBeyondTheLargestRealIsError205) {
    try {
        // The arguments themselves fit in a Real, but a product such as 1e20 * 1e20 = 1e40 does
        // not.
        estimateComponent(real(0), real(1e20), real(2e20));
        // Reached only when nothing was thrown, so a missing error cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, FloatingPointOverflow);
    }
}

// The estimates are the former expressions' to the last bit (or the same fault): random
// triangles of every shape (mode inside, at either end, a point) at small and large scales,
// those where r = (b - c) / (b - a) lies on a probability, and spans that overflow.
TEST(EstimateComponent, FractilesAreTheFormerExpressionsBitForBit) {
    // The fixed seed gives the same triangles on each run, so a failure can be repeated.
    std::mt19937_64 random(42);
    std::vector<std::array<Real, 3>> triangles = {
        {real(0), real(1), real(20)},          {real(0), real(5), real(10)},
        {real(0), real(75), real(100)},        {real(-4), real(0), real(4)},
        {real(-1e38), real(0), real(1e38)},    {real(-1e38), real(-1e38), real(1e38)},
        {real(-1e38), real(1e38), real(1e38)}, {real(0), real(1e-30), real(1e38)}};
    for (int i = 0; i < 20000; ++i) {
        const int scale = i % 2 == 0 ? 10 : 120;
        std::array<double, 3> v = {randomReal(random, -scale, scale),
                                   randomReal(random, -scale, scale),
                                   randomReal(random, -scale, scale)};
        // The three draws come in any order, but the estimate expects minimum, mode, maximum.
        std::sort(v.begin(), v.end());
        // Two rounds in five move the mode to an end. As the scale alternates with i, each shape
        // meets both scales: rounds 1 and 6 put the mode at the minimum, with scales 120 and 10.
        if (i % 5 == 1) {
            v[1] = v[0];
        } else if (i % 5 == 2) {
            v[1] = v[2];
        }
        triangles.push_back({real(v[0]), real(v[1]), real(v[2])});
    }
    for (const auto& [a, c, b] : triangles) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << a.toDouble() << " " << c.toDouble()
                                        << " " << b.toDouble());
        // Stays empty when the former expressions overflow; the checks below use that to require
        // that both versions overflow on the same triangles.
        std::optional<ComponentEstimate> former;
        try {
            former = reference::estimateComponent(a, c, b);
        } catch (const RuntimeError& error) {
            ASSERT_EQ(error.number, FloatingPointOverflow);
        }
        try {
            const ComponentEstimate e = estimateComponent(a, c, b);
            // Has to be an ASSERT, as the lines after it read through former.
            ASSERT_TRUE(former.has_value()) << "a result where the former expressions overflowed";
            EXPECT_EQ(e.mean.toDouble(), former->mean.toDouble());
            EXPECT_EQ(e.standardDeviation.toDouble(), former->standardDeviation.toDouble());
            for (std::size_t i = 0; i < e.fractiles.size(); ++i) {
                ASSERT_EQ(e.fractiles[i].toDouble(), former->fractiles[i].toDouble()) << i;
            }
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, FloatingPointOverflow);
            ASSERT_FALSE(former.has_value()) << "an overflow where the former expressions had none";
        }
    }
}

TEST(EstimateComponent, ProbabilitiesInTheirOrder) {
    // The order is part of the contract: fractile i + 1 belongs to entry i, and the test of equal
    // r and p takes entry 0 as 0.95.
    const std::array<Real, 5> p = fractileProbabilities();
    const double expected[] = {0.95, 0.75, 0.5, 0.25, 0.05};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p[i], real(expected[i]));
    }
}

}  // namespace
}  // namespace kavren::test
