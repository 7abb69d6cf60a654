#include "number/decimal_expansion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "number/real_oracle.h"

namespace kavren::test {
namespace {

// Reference expansion: the C library prints a double's exact decimal value; rounding
// its digits half up to twelve gives the expected digits.
DecimalExpansion referenceExpansion(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.300e", value);
    const std::string s = text;
    const bool negative = s[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    std::string digits(1, s[start]);
    digits.append(s, start + 2, 11);
    int exponent = std::stoi(s.substr(s.find('e') + 1));
    std::uint64_t y = std::stoull(digits);
    if (s[start + 13] >= '5' && ++y == 1000000000000) {
        y = 100000000000;
        ++exponent;
    }
    return {y, exponent, negative};
}

TEST(DecimalExpansion, MatchesTheExactValueRoundedHalfUp) {
    std::mt19937_64 random(31);
    for (int i = 0; i < 300000; ++i) {
        const double value = test::randomReal(random, -128, 126);
        const DecimalExpansion expected = referenceExpansion(value);
        const DecimalExpansion actual = expandDecimal(Real::fromDouble(value));
        ASSERT_EQ(actual.digits, expected.digits) << std::hexfloat << value;
        ASSERT_EQ(actual.exponent, expected.exponent) << std::hexfloat << value;
        ASSERT_EQ(actual.negative, expected.negative) << std::hexfloat << value;
    }
}

TEST(DecimalExpansion, Table) {
    struct Case {
        double value;
        std::uint64_t digits;
        int exponent;
    };
    const std::vector<Case> cases = {
        {0.0, 0, 0},
        {1.0, 100000000000, 0},
        {-0.5, 500000000000, -1},
        {1000000.0, 100000000000, 6},
        {0x1.fffffffffep126, 170141183460, 38},  // largest real
        {0x1p-128, 293873587706, -39},           // smallest real
        {0x1.3ffffffffep+3, 999999999999, 0},    // 9.999999999985448...
        {0x1.e847fffffep+19, 999999999999, 5},   // 999999.999999046
        {100000000004.5, 100000000005, 11},      // exact tie in the 13th digit: up
        {0x1.3c0ca428dep+0, 123456789015, 0},    // 1.2345678901456...
        {0x1p39, 549755813888, 11},              // integers around 10^12
        {0x1p40, 109951162778, 12},
        {999999999999.0, 999999999999, 11},
        {1e12, 100000000000, 12},
    };
    for (const Case& c : cases) {
        const DecimalExpansion e = expandDecimal(Real::fromDouble(c.value));
        EXPECT_EQ(e.digits, c.digits) << std::hexfloat << c.value;
        EXPECT_EQ(e.exponent, c.exponent) << std::hexfloat << c.value;
        EXPECT_EQ(e.negative, c.value < 0);
    }
}

TEST(DecimalExpansion, EveryPowerOfTwoAndTheRealsBesideIt) {
    for (int exponent = -128; exponent <= 126; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (double value : {power, power * (1 + 0x1p-39), power * (2 - 0x1p-39)}) {
            const DecimalExpansion expected = referenceExpansion(value);
            const DecimalExpansion actual = expandDecimal(Real::fromDouble(value));
            EXPECT_EQ(actual.digits, expected.digits) << std::hexfloat << value;
            EXPECT_EQ(actual.exponent, expected.exponent) << std::hexfloat << value;
        }
    }
}

TEST(KeepDigits, RoundsHalfUpOnTheTwelveDigits) {
    struct Case {
        std::uint64_t digits;
        int exponent;
        int n;
        KeptDigits expected;
    };
    const std::vector<Case> cases = {
        {996000000000, 0, 2, {10, 2, 1}},  // 9.96 to 2 digits: 1.0, e one higher
        {994999999999, 0, 2, {99, 2, 0}},
        {125000000000, 6, 2, {13, 2, 6}},             // half up
        {999999999999, 0, 11, {10000000000, 11, 1}},  // carry through every 9
        {999999999994, 0, 11, {99999999999, 11, 0}},
        {123456789015, 0, 11, {12345678902, 11, 0}},
        {600000000000, -4, 0, {1, 1, -3}},  // n = 0: a single 1 one place higher
        {500000000000, -4, 0, {1, 1, -3}},
        {499999999999, -4, 0, {0, 0, -4}},   // n = 0: no digit
        {999999999999, -4, -1, {0, 0, -4}},  // n below 0: nothing
        {0, 0, 6, {0, 6, 0}},                // zero keeps zeros
        {0, 0, 0, {0, 0, 0}},
        {123456789012, 3, 14, {12345678901, 11, 3}},  // at most 11
    };
    for (const Case& c : cases) {
        const KeptDigits kept = keepDigits({c.digits, c.exponent, false}, c.n);
        EXPECT_EQ(kept.digits, c.expected.digits) << c.digits << " n=" << c.n;
        EXPECT_EQ(kept.count, c.expected.count) << c.digits << " n=" << c.n;
        EXPECT_EQ(kept.exponent, c.expected.exponent) << c.digits << " n=" << c.n;
    }
}

}  // namespace
}  // namespace kavren::test
