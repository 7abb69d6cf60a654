/*
 * Checks the arithmetic, range limits, errors, square root, conversions, zero and ordering of
 * Real. The random tests draw operands as doubles with 40 significant bits, work out the result
 * once in quad precision and once in Real through the same template, round the quad value to 40
 * bits and compare. Range limits are applied after that rounding: above the largest real an
 * overflow error is expected, below the smallest a plain zero. Hand-picked cases then pin down
 * ties, limits and signs that random draws would seldom hit. Generators have fixed seeds, so a
 * failure comes back on the next run.
 */
#include "number/real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/program_end.h"
#include "number/real_oracle.h"

namespace kavren::test {
namespace {

using test::Largest;
using test::Quad;
using test::Smallest;

// Both opName and apply switch over these values, so a new operation needs a case in each; without
// one it would print as "?" and compute T{}.
enum class Op { Add, Subtract, Multiply, Divide };

const char* opName(Op op) {
    switch (op) {
        case Op::Add:
            return "+";
        case Op::Subtract:
            return "-";
        case Op::Multiply:
            return "*";
        case Op::Divide:
            return "/";
    }
    return "?";
}

// The operation in any arithmetic type: Real, double or the quad reference.
template <class T>
T apply(Op op, T a, T b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Subtract:
            return a - b;
        case Op::Multiply:
            return a * b;
        case Op::Divide:
            return a / b;
    }
    // Reached only for a value that is none of the enumerators; without it such a call would run
    // off the end of a function that must return a value.
    return T{};
}

// Naming Quad explicitly converts both doubles before the operation. Were T deduced from the
// arguments, the operation would run in double and the bits that decide the rounding would be
// gone.
Quad quadResult(Op op, double a, double b) {
    return apply<Quad>(op, a, b);
}

// Requires a value that already has 40 significant bits, so fromDouble has nothing to round off
// and Real starts from the same operand as the reference. A value with more bits fails the test
// here instead of showing up later as a puzzling mismatch.
Real real(double value) {
    EXPECT_TRUE(test::hasFortyBits(value)) << value;
    return Real::fromDouble(value);
}

// Runs the action, drops its result and turns a RuntimeError into its number; 0 means that nothing
// was thrown. Exceptions of other types pass through to the test framework.
int errorNumber(auto&& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.number;
    }
    return 0;
}

// Checks one operation against the quad reference, including the range limits.
void expectLikeReference(Op op, double a, double b) {
    const double expected = test::roundQuadTo40(quadResult(op, a, b));
    const Real x = real(a);
    const Real y = real(b);
    // The limit is compared with the rounded value, not the exact one: Largest + 2^86 is halfway
    // to 2^127, rounds up to it and so counts as overflow.
    if (std::fabs(expected) > Largest) {
        EXPECT_EQ(errorNumber([&] { apply(op, x, y); }), FloatingPointOverflow)
            << std::hexfloat << a << ' ' << opName(op) << ' ' << b;
        return;
    }
    // Also judged after rounding: a result a hair under 2^-128 that rounds onto it stays the
    // smallest real, and what is still below becomes 0.
    const double wanted = std::fabs(expected) < Smallest ? 0.0 : expected;
    const Real result = apply(op, x, y);
    EXPECT_EQ(result.toDouble(), wanted) << std::hexfloat << a << ' ' << opName(op) << ' ' << b;
    // The comparison above can't see a negative zero, because -0.0 == 0.0, so the sign needs a
    // check of its own.
    EXPECT_FALSE(std::signbit(result.toDouble()) && result.isZero());
}

struct Spread {
    const char* name;
    int low;  // binary exponent range of the first operand
    int high;
    int gap;  // the second operand's exponent lies within this of the first's
};

TEST(RealArithmetic, MatchesQuadReferenceOnRandomOperands) {
    // A gap of 300 is wider than the whole exponent range, so after clamping the second operand
    // may lie anywhere in it. A gap of 2 makes leading bits cancel in sums and differences, and a
    // gap of 80 often puts the smaller operand wholly below the last place of the larger.
    const std::vector<Spread> spreads = {
        {"everywhere", -128, 126, 300}, {"close exponents (cancellation)", -20, 20, 2},
        {"near the top", 100, 126, 30}, {"near the bottom", -128, -100, 30},
        {"far apart", -60, 60, 80},
    };
    std::mt19937_64 random(20240501);
    for (const Spread& spread : spreads) {
        SCOPED_TRACE(spread.name);
        for (int i = 0; i < 40000; ++i) {
            const double a = test::randomReal(random, spread.low, spread.high);
            const int e = std::ilogb(a);
            // Clamping keeps the operand within the exponents of reals. Since e itself lies in
            // -128 to 126, the lower bound can't pass the upper one, which
            // uniform_int_distribution requires.
            const double b = test::randomReal(random, std::max(-128, e - spread.gap),
                                              std::min(126, e + spread.gap));
            for (Op op : {Op::Add, Op::Subtract, Op::Multiply, Op::Divide}) {
                expectLikeReference(op, a, b);
            }
        }
    }
}

// Results in the binades next to the smallest real (and below it) and from 2^123 to beyond the
// largest real, where the rounding in line gives way to the full operation: sums of operands
// of the result's size, products and quotients whose operands share its exponent out.
TEST(RealArithmetic, MatchesQuadReferenceAboutTheEndsOfTheRange) {
    std::mt19937_64 random(126);
    for (const int e : {-130, -129, -128, -127, -126, 123, 124, 125, 126}) {
        SCOPED_TRACE(e);
        for (int i = 0; i < 5000; ++i) {
            // Operands must be reals themselves, so for e of -130 and -129 the sums stay at
            // exponent -128; products and quotients still reach those lower exponents.
            const double a = test::randomReal(random, std::max(e, -128), std::max(e, -128));
            const double b = test::randomReal(random, std::max(e - 2, -128), std::max(e, -128));
            expectLikeReference(Op::Add, a, b);
            expectLikeReference(Op::Subtract, a, b);
            const int split = std::uniform_int_distribution<int>(e / 2 - 1, e / 2 + 1)(random);
            // The two exponents add up to e, and the product of the significands lies in [1, 4),
            // so the result's exponent is e or e + 1. For e = -129, e / 2 truncates to -64, split
            // is -65 to -63 and the other operand gets -64 to -66.
            expectLikeReference(Op::Multiply, test::randomReal(random, split, split),
                                test::randomReal(random, e - split, e - split));
            // A divisor that keeps the dividend a real.
            const int divisor = e < 0 ? std::uniform_int_distribution<int>(2, 60)(random)
                                      : std::uniform_int_distribution<int>(-60, 0)(random);
            // The bounds just suffice: at e = -130 the least divisor exponent, 2, puts the
            // dividend at -128, and at e = 126 the greatest, 0, leaves it at 126.
            expectLikeReference(Op::Divide, test::randomReal(random, e + divisor, e + divisor),
                                test::randomReal(random, divisor, divisor));
        }
    }
}

// The double result lands on a midpoint between two reals about once in 8192 operations;
// there the exact error decides. Search for such operands and check each.
TEST(RealArithmetic, MatchesQuadReferenceWhereTheDoubleResultIsAMidpoint) {
    std::mt19937_64 random(77);
    for (Op op : {Op::Add, Op::Subtract, Op::Multiply, Op::Divide}) {
        SCOPED_TRACE(opName(op));
        int rounded = 0;  // the double was rounded onto the midpoint: its error decides
        int exactTies = 0;
        while (rounded < 500) {
            const double a = test::randomReal(random, -40, 40);
            const int e = std::ilogb(a);
            const double b = test::randomReal(random, e - 40, e + 2);
            const double d = apply(op, a, b);
            // A double has 13 fraction bits below the last place of a real. The pattern 0x1000 is
            // the highest of them alone, exactly half a step, which is a midpoint.
            if ((std::bit_cast<std::uint64_t>(d) & 0x1fff) != 0x1000) {
                continue;
            }
            // If the double equals the quad result, the tie is genuine and goes to even. Otherwise
            // the double has hidden on which side of the midpoint the exact value lies, and
            // rounding it again could go the wrong way.
            if (static_cast<Quad>(d) == quadResult(op, a, b)) {
                ++exactTies;
            } else {
                ++rounded;
            }
            expectLikeReference(op, a, b);
        }
        // Sums tie often, for instance when the exponents differ by one. A quotient can't tie: it
        // would need an odd 41-bit significand, and that times the divisor would not fit the
        // dividend's 40 bits. Exact product ties are too rare to demand.
        if (op == Op::Add || op == Op::Subtract) {
            EXPECT_GT(exactTies, 0);
        }
    }
}

// Shows where rounding twice fails: 1 + 2^-40 + 2^-79 becomes 1 + 2^-40 in double, and that tie
// would go to even, giving 1. The exact sum lies above the midpoint, so the right answer is 1 +
// 2^-39.
TEST(RealArithmetic, RoundsBySumsExactValueNotByTheRoundedDouble) {
    struct Case {
        const char* name;
        double a;
        double b;
        double expected;
    };
    const std::vector<Case> cases = {
        // 1 + 2^-40 is the midpoint above 1; the tiny part decides.
        {"just above a midpoint", 1.0, 0x1p-40 + 0x1p-79, 1.0 + 0x1p-39},
        {"just below a midpoint", 1.0, 0x1p-40 - 0x1p-80, 1.0},
        {"exact tie to even, down", 1.0, 0x1p-40, 1.0},
        {"exact tie to even, up", 1.0 + 0x1p-39, 0x1p-40, 1.0 + 0x1p-38},
        {"negative, just beyond a midpoint", -1.0, -(0x1p-40 + 0x1p-79), -(1.0 + 0x1p-39)},
        {"negative, just short of a midpoint", -1.0, -(0x1p-40 - 0x1p-80), -1.0},
        {"cancellation is exact", 1.0 + 0x1p-39, -1.0, 0x1p-39},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((real(c.a) + real(c.b)).toDouble(), c.expected) << c.name;
        // The swapped order puts the smaller operand first, so the result may not depend on which
        // side the larger one stands.
        EXPECT_EQ((real(c.b) + real(c.a)).toDouble(), c.expected) << c.name;
    }
}

TEST(RealArithmetic, ProductsAndQuotientsRoundToNearestEven) {
    const double a = 1.0 + 0x1p-20;
    // (1 + 2^-20)^2 = 1 + 2^-19 + 2^-40: an exact tie, to the even neighbour 1 + 2^-19.
    EXPECT_EQ((real(a) * real(a)).toDouble(), 1.0 + 0x1p-19);
    // 1/3 rounded: 0x1.5555555554p-2 is below the true value by 1/3 of the last place.
    EXPECT_EQ((real(1) / real(3)).toDouble(), 0x1.5555555554p-2 + 0x1p-41);
    EXPECT_EQ((real(2) / real(3)).toDouble(), 0x1.5555555554p-1 + 0x1p-40);
    EXPECT_EQ((real(10) / real(4)).toDouble(), 2.5);
    EXPECT_EQ((real(-7) * real(0.5)).toDouble(), -3.5);
}

TEST(RealRange, OverflowIsRuntimeError205) {
    const Real largest = real(Largest);
    const Real halfStep = real(0x1p86);  // half the spacing of reals at the top
    const Real tiny = real(Smallest);
    struct Case {
        const char* name;
        Real (*action)(Real, Real, Real);
    };
    // Adding half a step to the largest real is an exact tie. Its 40-bit significand is all ones,
    // thus odd, so the tie goes up to 2^127, which is out of range.
    const std::vector<Case> cases = {
        {"sum", [](Real l, Real, Real) { return l + l; }},
        {"difference", [](Real l, Real, Real) { return l - -l; }},
        {"product", [](Real l, Real, Real) { return l * Real::fromInteger(2); }},
        {"quotient", [](Real l, Real, Real t) { return l / t; }},
        {"rounding up to 2^127", [](Real l, Real h, Real) { return l + h; }},
        {"rounding up to 2^127 past the tie",
         [](Real l, Real h, Real) { return l + h * Real::fromDouble(1.5); }},
        {"product rounding up to 2^127",
         [](Real l, Real, Real) { return l * Real::fromDouble(1 + 0x1p-39); }},
        {"negative", [](Real l, Real, Real) { return -l * Real::fromInteger(3); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorNumber([&] { c.action(largest, halfStep, tiny); }), FloatingPointOverflow)
            << c.name;
    }
    // Just below the tie the sum stays the largest real.
    EXPECT_EQ((largest + real(0x1p85)).toDouble(), Largest);
    EXPECT_EQ((largest * real(1)).toDouble(), Largest);
}

TEST(RealRange, MagnitudesBelowTheSmallestRealBecomeZero) {
    const Real smallest = real(Smallest);
    EXPECT_EQ((smallest * real(0.5)).toDouble(), 0.0);
    EXPECT_EQ((smallest / real(2)).toDouble(), 0.0);
    EXPECT_EQ((-smallest / real(3)).toDouble(), 0.0);
    // 2^-128 - 2^-168 fits 40 bits but lies below the smallest real.
    EXPECT_EQ((smallest * real(1 - 0x1p-40)).toDouble(), 0.0);
    // Subtraction can fall below the range too: 1.5 * 2^-128 - 2^-128 is 2^-129, hence 0.
    EXPECT_EQ((real(Smallest * 1.5) - smallest).toDouble(), 0.0);
    // (1 + 2^-39)(1 - 2^-39) 2^-128 lies just below the smallest real and rounds onto it.
    EXPECT_EQ((real((1 + 0x1p-39) * 0x1p-64) * real((1 - 0x1p-39) * 0x1p-64)).toDouble(), Smallest);
    EXPECT_EQ((smallest * real(1)).toDouble(), Smallest);
    EXPECT_EQ((smallest + smallest).toDouble(), 2 * Smallest);
    // Just under 2^-128 the 40-bit step is 2^-168. A shortfall of 2^-173 is less than half of that
    // and rounds back onto the smallest real, while the next check's 2^-166 is four whole steps
    // and survives rounding, so the result is 0.
    EXPECT_EQ(Real::fromDouble(Smallest * (1 - 0x1p-45)).toDouble(), Smallest);
    EXPECT_EQ(Real::fromDouble(Smallest * (1 - 0x1p-38)).toDouble(), 0.0);
    EXPECT_EQ(Real::fromDouble(std::numeric_limits<double>::denorm_min()).toDouble(), 0.0);
}

TEST(RealErrors, DivisionByZeroAndNegativeRoot) {
    EXPECT_EQ(errorNumber([] { Real::fromInteger(1) / Real{}; }), DivisionByZero);
    // Zero over zero counts as division by zero, not as an invalid operation.
    EXPECT_EQ(errorNumber([] { Real{} / Real{}; }), DivisionByZero);
    EXPECT_EQ(errorNumber([] { squareRoot(Real::fromInteger(-1)); }),
              InvalidFloatingPointOperation);
    EXPECT_EQ(errorNumber([] { squareRoot(real(-Smallest)); }), InvalidFloatingPointOperation);
    EXPECT_EQ(errorNumber([] { Real::fromDouble(std::nan("")); }), InvalidFloatingPointOperation);
    EXPECT_EQ(errorNumber([] { Real::fromDouble(INFINITY); }), FloatingPointOverflow);
    EXPECT_EQ(errorNumber([] { Real::fromDouble(-1e39); }), FloatingPointOverflow);
    EXPECT_EQ(errorNumber([] { Real::fromDouble(Largest + 0x1p86); }), FloatingPointOverflow);
    // That this division throws is established above; this part looks at whether the error carries
    // a location.
    try {
        Real::fromInteger(1) / Real{};
    } catch (const RuntimeError& error) {
        EXPECT_FALSE(error.location.empty());
    }
}

// The root s is correctly rounded when x lies strictly between the squares of the
// midpoints beside s; those squares are exact in quad precision.
void expectCorrectRoot(double x) {
    const double s = squareRoot(real(x)).toDouble();
    ASSERT_TRUE(test::hasFortyBits(s));
    const int exponent = std::ilogb(s);
    // Reals with this exponent are 2^(exponent - 39) apart, so half a step is 2^(exponent - 40).
    const Quad halfStep = std::ldexp(1.0, exponent - 40);
    // Just below a power of two the spacing below is halved.
    const bool powerOfTwo = s == std::ldexp(1.0, exponent);
    // For s = 1 the neighbour below is 2^-40 away and the one above 2^-39, so the midpoints are 1
    // - 2^-41 and 1 + 2^-40.
    const Quad below = static_cast<Quad>(s) - (powerOfTwo ? halfStep / 2 : halfStep);
    const Quad above = static_cast<Quad>(s) + halfStep;
    // Strict comparisons are enough: a midpoint has an odd 41-bit significand, its square needs at
    // least 81 bits, and so a 40-bit x can't equal it. Roots have no ties.
    EXPECT_TRUE(below * below < x && x < above * above) << std::hexfloat << x << " -> " << s;
}

TEST(RealSquareRoot, IsCorrectlyRounded) {
    EXPECT_EQ(squareRoot(Real{}).toDouble(), 0.0);
    EXPECT_EQ(squareRoot(real(4)).toDouble(), 2.0);
    EXPECT_EQ(squareRoot(real(0.25)).toDouble(), 0.5);
    EXPECT_EQ(squareRoot(real(1e10)).toDouble(), 1e5);
    expectCorrectRoot(Largest);
    expectCorrectRoot(Smallest);
    std::mt19937_64 random(5);
    for (int i = 0; i < 100000; ++i) {
        expectCorrectRoot(test::randomReal(random, -128, 126, false));
    }
    // Roots whose double lands on a midpoint between reals.
    int found = 0;
    // Roughly one draw in 8192 qualifies, so this loop makes some 16 million draws; raising the
    // target lengthens the test accordingly.
    while (found < 2000) {
        const double x = test::randomReal(random, -128, 126, false);
        if ((std::bit_cast<std::uint64_t>(std::sqrt(x)) & 0x1fff) == 0x1000) {
            ++found;
            expectCorrectRoot(x);
        }
    }
}

TEST(RealConversion, FromInteger) {
    struct Case {
        std::int64_t value;
        double expected;
    };
    const std::int64_t two40 = std::int64_t{1} << 40;
    // From 2^40 on, integers are no longer all reals, as the step there is 2. At 2^50 it is 2048,
    // so 1025 is one past the half and rounds up. The least int64 has no positive counterpart in
    // its type, which makes it the edge case for taking a magnitude.
    const std::vector<Case> cases = {
        {0, 0.0},
        {1, 1.0},
        {-1, -1.0},
        {992, 992.0},
        {two40 - 1, 0x1.fffffffffep39},  // largest integer with 40 bits
        {-(two40 - 1), -0x1.fffffffffep39},
        {two40, 0x1p40},  // the first with 41 bits
        {-two40, -0x1p40},
        {two40 + 1, 0x1p40},      // tie to even, down
        {two40 + 3, 0x1p40 + 4},  // tie to even, up
        {-(two40 + 3), -(0x1p40 + 4)},
        {two40 * 1024 + 1025, 0x1p50 + 2048},  // above the tie
        {std::numeric_limits<std::int64_t>::max(), 0x1p63},
        {std::numeric_limits<std::int64_t>::min(), -0x1p63},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Real::fromInteger(c.value).toDouble(), c.expected) << c.value;
    }
}

TEST(RealConversion, RoundToIntegerTakesHalvesAwayFromZero) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    // Halves go away from zero here, unlike the ties to even of the arithmetic: 2.5 gives 3, not
    // 2. The last entry is the greatest real below 2^63, namely 2^63 - 2^23.
    const std::vector<Case> cases = {
        {0.0, 0},
        {0.4999999999, 0},
        {0.5, 1},
        {-0.5, -1},
        {2.5, 3},
        {-2.5, -3},
        {3.5, 4},
        {-3.49, -3},
        {160.5, 161},
        {0x1p62, std::int64_t{1} << 62},
        {-0x1p63, std::numeric_limits<std::int64_t>::min()},
        {0x1.fffffffffep62, 0x7fffffffff800000},
    };
    for (const Case& c : cases) {
        // Uses fromDouble directly because values such as 0.4999999999 have more than 40 bits and
        // would fail the check in real().
        EXPECT_EQ(roundToInteger(Real::fromDouble(c.value)), c.expected) << c.value;
    }
    // The range is lopsided: -2^63 converts, as shown above, but 2^63 is one more than the
    // greatest int64.
    for (double beyond : {0x1p63, -0x1p64, Largest}) {
        EXPECT_EQ(errorNumber([&] { roundToInteger(real(beyond)); }), InvalidFloatingPointOperation)
            << beyond;
    }
}

TEST(RealConversion, FromDoubleRoundsToNearestReal) {
    std::mt19937_64 random(9);
    for (int i = 0; i < 100000; ++i) {
        const int exponent = std::uniform_int_distribution<int>(-128, 126)(random);
        // The shift leaves 52 random bits, which fill the whole fraction of the double. The 13
        // bits that fromDouble must round off are therefore random, where randomReal would leave
        // them zero.
        const double value =
            std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent);
        EXPECT_EQ(Real::fromDouble(value).toDouble(), test::roundQuadTo40(value))
            << std::hexfloat << value;
        EXPECT_EQ(Real::fromDouble(-value).toDouble(), -test::roundQuadTo40(value));
    }
    EXPECT_EQ(Real::fromDouble(0.1).toDouble(), 0x1.999999999ap-4);
    EXPECT_EQ(Real::fromDouble(1.0 + 0x1p-40).toDouble(), 1.0);
    // The double's last bit alone lifts the value off the tie of the line before, so it may not be
    // dropped before rounding.
    EXPECT_EQ(Real::fromDouble(1.0 + 0x1p-40 + 0x1p-52).toDouble(), 1.0 + 0x1p-39);
    EXPECT_EQ(Real::fromDouble(Largest).toDouble(), Largest);
}

TEST(RealZero, HasNoSign) {
    // Several of these would be -0.0 in plain double arithmetic, such as -5 * 0, 0 / -5 and the
    // negative product too small for a real.
    const std::vector<Real> zeros = {
        Real{},
        -Real{},
        Real::fromDouble(-0.0),
        Real::fromInteger(-5) * Real{},
        Real{} / Real::fromInteger(-5),
        Real::fromInteger(3) - Real::fromInteger(3),
        -Real::fromInteger(3) + Real::fromInteger(3),
        -real(Smallest) * real(0.5),
    };
    for (const Real& zero : zeros) {
        EXPECT_TRUE(zero.isZero());
        EXPECT_FALSE(zero.isNegative());
        EXPECT_FALSE(std::signbit(zero.toDouble()));
        EXPECT_TRUE(zero == Real{});
    }
}

TEST(RealComparison, OrdersByValue) {
    const std::vector<double> ascending = {-Largest, -1e10, -1.5, -Smallest, 0.0,
                                           Smallest, 0.5,   1.0,  1e10,      Largest};
    // The list is strictly ascending, so comparing indexes tells what comparing values must give,
    // equality included. A new value has to go in at its place in the order.
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const Real a = real(ascending[i]);
            const Real b = real(ascending[j]);
            EXPECT_EQ(a == b, i == j);
            EXPECT_EQ(a < b, i < j);
            EXPECT_EQ(a <= b, i <= j);
            EXPECT_EQ(a > b, i > j);
            EXPECT_EQ(a >= b, i >= j);
        }
        EXPECT_EQ(real(ascending[i]).isNegative(), ascending[i] < 0);
    }
    // A default Real is zero, so a running sum can start from it.
    Real sum;
    sum += Real::fromInteger(2);
    sum += real(0.5);
    EXPECT_EQ(sum.toDouble(), 2.5);
}

}  // namespace
}  // namespace kavren::test
