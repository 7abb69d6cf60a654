#include "number/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kavren::test {
namespace {

constexpr double Largest = 0x1.fffffffffep126;
constexpr double Smallest = 0x1p-128;
constexpr double NearestToTenThousandth = 0x1.a36e2eb1c4p-14;  // just below 0.0001
constexpr double NearestToNines = 0x1.3ffffffffep+3;           // 9.99999999999

struct Case {
    double value;
    std::string expected;
};

Real real(double value) {
    return Real::fromDouble(value);
}

TEST(FormatNumber, FixedCasesWithWidth7) {
    const std::vector<Case> cases = {
        {0, "0.00000"},
        {1, "1.00000"},
        {12.5, "12.5000"},
        {-3.25, "-3.2500"},
        {-0.5, "-0.5000"},
        {0.000123, "0.00012"},  // cut, not rounded
        {2.999999, "2.99999"},
        {250000, "250000."},
        {-123456.7, "-123456"},
        {NearestToNines, "10.0000"},
        {-NearestToNines, "-10.000"},
        {0.99999999, "0.99999"},
        {999999.9, "999999."},
        {0x1.e847fffffep+19, "1000000"},  // just below 1000000: rounds up in 11 digits
        {NearestToTenThousandth + 0x1p-53, "0.00010"},  // just above 0.0001
        {0.0001001, "0.00010"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumber(real(c.value), 7), c.expected) << c.value;
    }
}

TEST(FormatNumber, ExponentCasesWithWidth7) {
    const std::vector<Case> cases = {
        {1000000, " 1.0E+06"},
        {1250000, " 1.3E+06"},  // half up
        {9960000, " 1.0E+07"},
        {0.0001, " 1.0E-04"},  // the real nearest to 0.0001
        {NearestToTenThousandth - 0x1p-53, " 1.0E-04"},
        {0.00009999, " 1.0E-04"},
        {0.00005, " 5.0E-05"},
        {-20000000, "-2.0E+07"},
        {-1000000, "-1.0E+06"},
        {-0.0001, "-1.0E-04"},
        {Largest, " 1.7E+38"},
        {-Largest, "-1.7E+38"},
        {Smallest, " 2.9E-39"},
        {9.96e-5, " 1.0E-04"},
        {9.5e9, " 9.5E+09"},
        {9.95e9, " 1.0E+10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumber(real(c.value), 7), c.expected) << c.value;
    }
}

TEST(FormatNumber, Widths) {
    struct WidthCase {
        double value;
        int width;
        std::string expected;
    };
    const std::vector<WidthCase> cases = {
        {12.5, 3, "12."},
        {12.5, 1, "1"},
        {12.5, 0, ""},
        {12.5, 12, "12.500000000"},
        {12.5, 20, "12.500000000"},  // never more than 12
        {-1.0 / 3, 12, "-0.333333333"},
        {0, 12, "0.0000000000"},
        {2e7, 3, " 2.0E+07"},  // the exponent form has at least 8 characters
        {2e7, 10, " 2.000E+07"},
        {1.23456789e-9, 12, " 1.23457E-09"},
        {1.23456789e-9, 40, " 1.23457E-09"},
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(formatNumber(real(c.value), c.width), c.expected)
            << c.value << " width " << c.width;
    }
}

// In its fixed range formatNumber is the fixed form with 11 decimals cut to the width,
// whatever the width and wherever the cut falls: in the integer part, on the point or in
// the decimals, with or without a minus sign.
TEST(FormatNumber, FixedRangeIsTheFixedFormCut) {
    std::vector<double> values = {0, 0.00010001, 0.5, 1, 9.5, 99.99, 123456.7, 999999.9};
    for (double size = 0.000123; size < 1e6; size *= 1.37) {
        values.push_back(size);
    }
    for (double value : values) {
        for (double signed_value : {value, -value}) {
            const Real x = real(signed_value);
            const std::string whole = fixedForm(x, 0, 11);
            for (int width = -1; width <= 12; ++width) {
                const std::size_t kept = static_cast<std::size_t>(std::max(width, 0));
                EXPECT_EQ(formatNumber(x, width), whole.substr(0, kept))
                    << signed_value << " width " << width;
            }
        }
    }
}

// Written in place, the text is formatNumber's, ends just before the end it is given and
// writes nothing before its start nor from NumberOverrun bytes past the end on: the report's
// cells next to it keep what they hold.
TEST(FormatNumber, WrittenInPlaceItStaysWithinItsRoom) {
    std::vector<double> values = {0,    0.00010001, 0.5,  9.5,   99.99,   123456.7, 999999.9,
                                  1e-5, 1e6,        1e38, 2e-38, Largest, Smallest, NearestToNines};
    for (double size = 0.000123; size < 1e7; size *= 3.7) {
        values.push_back(size);
    }
    for (double value : values) {
        for (double signed_value : {value, -value}) {
            const Real x = real(signed_value);
            for (int width = -1; width <= 14; ++width) {
                SCOPED_TRACE(::testing::Message() << signed_value << " width " << width);
                constexpr std::size_t Before = 32;
                std::string room(Before + NumberOverrun + 16, '#');
                char* end = room.data() + Before;
                const int length = writeNumberBefore(end, x, width);
                ASSERT_GE(length, 0);
                ASSERT_LE(static_cast<std::size_t>(length), Before);
                EXPECT_EQ(std::string(end - length, end), formatNumber(x, width));
                EXPECT_EQ(room.substr(0, Before - length), std::string(Before - length, '#'));
                EXPECT_EQ(room.substr(Before + NumberOverrun), std::string(16, '#'));
            }
        }
    }
}

TEST(FixedForm, Width5With3Decimals) {
    const std::vector<Case> cases = {
        {0.5, "0.500"},
        {1, "1.000"},
        {0, "0.000"},
        {0.0006, "0.001"},
        {0.0004, "0.000"},
        {0.0005, "0.001"},  // n = 0: half up to one digit
        {0.9996, "1.000"},
        {NearestToNines, "10.000"},  // carries through 9s
        {0.25, "0.250"},
        {0.125, "0.125"},
        {0.0625, "0.063"},
        {-0.25, "-0.250"},
        {-0.0004, "-0.000"},  // the sign follows the value, not its rounded digits
        {-Smallest, "-0.000"},
        {Smallest, "0.000"},
        {1234.5678, "1234.568"},  // longer than the width: never cut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixedForm(real(c.value), 5, 3), c.expected) << c.value;
    }
}

TEST(FixedForm, WidthsAndDecimals) {
    struct FixedCase {
        double value;
        int width;
        int decimals;
        std::string expected;
    };
    const std::vector<FixedCase> cases = {
        {2.5, 0, 0, "3"},  // half up, no point without decimals
        {-2.5, 0, 0, "-3"},
        {0.5, 0, 0, "1"},  // n = 0
        {0.4, 0, 0, "0"},
        {0.05, 0, 0, "0"},  // n below 0
        {9.6, 4, 0, "  10"},
        {0.96, 1, 1, "1.0"},
        {3.5, 8, 2, "    3.50"},
        {NearestToNines, 1, 11, "10.00000000000"},
        {NearestToNines, 1, 10, "10.0000000000"},
        {NearestToNines, 1, 9, "10.000000000"},
        {1.0 / 3, 1, 20, "0.33333333333"},  // decimals above 11 count as 11
        {123456.7, 1, 11, "123456.70000000000"},
        {0.000123, 1, 11, "0.00012300000"},
        {Largest, 1, 0, "170141183460000000000000000000000000000"},
        {-Largest, 1, 2, "-170141183460000000000000000000000000000.00"},
        {Smallest, 1, 11, "0.00000000000"},
        {100000000004.5, 1, 0, "100000000010"},  // twelve digits first, then eleven
        {0x1.3c0ca428dep+0, 1, 10, "1.2345678902"},
        {0x1.3c0ca428dcp+0, 1, 10, "1.2345678901"},
        {-0.0, 6, 1, "   0.0"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(fixedForm(real(c.value), c.width, c.decimals), c.expected)
            << c.value << " width " << c.width << " decimals " << c.decimals;
    }
}

TEST(ExponentForm, Width16) {
    const std::vector<Case> cases = {
        {1234.5, " 1.234500000E+03"},
        {-0.01, "-1.000000000E-02"},
        {0, " 0.000000000E+00"},
        {-0.0, " 0.000000000E+00"},
        {NearestToNines, " 1.000000000E+01"},
        {-NearestToNines, "-1.000000000E+01"},
        {Largest, " 1.701411835E+38"},
        {-Largest, "-1.701411835E+38"},
        {Smallest, " 2.938735877E-39"},
        {1.0 / 3, " 3.333333333E-01"},
        {0x1.3c0ca428dep+0, " 1.234567890E+00"},
        {1e10, " 1.000000000E+10"},
        {1.5e-10, " 1.500000000E-10"},
        {1e-1, " 1.000000000E-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exponentForm(real(c.value), 16), c.expected) << c.value;
    }
}

TEST(ExponentForm, Widths) {
    struct WidthCase {
        int width;
        std::string expected;
    };
    // 1234.5 at every width: 8 to 17 characters, blanks in front beyond 17.
    const std::vector<WidthCase> cases = {
        {-3, " 1.2E+03"},
        {0, " 1.2E+03"},
        {7, " 1.2E+03"},
        {8, " 1.2E+03"},
        {9, " 1.23E+03"},
        {10, " 1.235E+03"},  // 1.2345 half up
        {12, " 1.23450E+03"},
        {17, " 1.2345000000E+03"},
        {18, "  1.2345000000E+03"},
        {21, "     1.2345000000E+03"},
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(exponentForm(real(1234.5), c.width), c.expected) << c.width;
    }
    EXPECT_EQ(exponentForm(real(NearestToNines), 8), " 1.0E+01");
    EXPECT_EQ(exponentForm(real(NearestToNines), 17), " 1.0000000000E+01");
    EXPECT_EQ(exponentForm(real(0x1.3c0ca428dep+0), 17), " 1.2345678902E+00");
    EXPECT_EQ(exponentForm(real(-Smallest), 17), "-2.9387358771E-39");
    EXPECT_EQ(exponentForm(real(Largest), 17), " 1.7014118346E+38");
    EXPECT_EQ(exponentForm(real(9.99e-10), 8), " 1.0E-09");
}

TEST(WholeNumberText, DigitsSignAndWidth) {
    struct WholeCase {
        std::int64_t value;
        int width;
        std::string expected;
    };
    const std::vector<WholeCase> cases = {
        {0, 0, "0"},
        {7, 0, "7"},
        {7, 3, "  7"},
        {-42, 5, "  -42"},
        {-42, 1, "-42"},
        {1989, 2, "1989"},
        {992, -1, "992"},
        {std::numeric_limits<std::int64_t>::min(), 0, "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), 20, " 9223372036854775807"},
    };
    for (const WholeCase& c : cases) {
        EXPECT_EQ(wholeNumberText(c.value, c.width), c.expected) << c.value;
    }
}

}  // namespace
}  // namespace kavren::test
