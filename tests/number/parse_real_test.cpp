#include "number/parse_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "number/number_text.h"
#include "number/real_oracle.h"

namespace kavren::test {
namespace {

using test::Largest;
using test::Smallest;

struct Case {
    std::string text;
    bool ok;
    double value;  // an exact real
};

void expectParses(const Case& c) {
    const ParsedReal parsed = parseReal(c.text);
    EXPECT_EQ(parsed.ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(parsed.value.toDouble(), c.ok ? c.value : 0.0) << '"' << c.text << '"';
    if (parsed.value.isZero()) {
        EXPECT_FALSE(std::signbit(parsed.value.toDouble())) << '"' << c.text << '"';
    }
}

TEST(ParseReal, AcceptsItsSyntax) {
    const std::vector<Case> cases = {
        {"0.5", true, 0.5},
        {"+2", true, 2},
        {"-3.25", true, -3.25},
        {"1e5", true, 1e5},
        {"1.5E-3", true, 0x1.89374bc6a8p-10},
        {"   12", true, 12},
        {"0", true, 0},
        {"-0", true, 0},
        {"-0.000", true, 0},
        {"007", true, 7},
        {"1E+05", true, 1e5},
        {"1e-05", true, 0x1.4f8b588e36p-17},
        {"+0.25e1", true, 2.5},
        {"25e-1", true, 2.5},
        {"1e0000000005", true, 1e5},  // any number of exponent digits
        {"992", true, 992},
        {"0.1", true, 0x1.999999999ap-4},
        {"1000000000000000000000000000000000000000e-10", true, 0x1.431e0fae6ep+96},
    };
    for (const Case& c : cases) {
        expectParses(c);
    }
}

TEST(ParseReal, RejectsEverythingElse) {
    const std::vector<std::string> texts = {
        "",       " ",
        "   ",    "12 ",
        ".5",     "5.",
        "1.2.3",  "1,5",
        "e5",     ".",
        "+",      "-",
        "+-1",    "++1",
        "- 1",    "1e",
        "1e+",    "1E-",
        "1.e5",   "1.5e",
        "1e5.0",  "1e5e5",
        "1 .5",   "1. 5",
        "1e 5",   "\t1",
        "1\t",    "0x10",
        "1d5",    "1f",
        "inf",    "nan",
        "E",      "1.5.",
        "1e+-5",  "1_000",
        "1e64",   "1e-64",
        "1e0064", "1e99999999999999",
        "5\n",    std::string("1\0", 2),
    };
    for (const std::string& text : texts) {
        expectParses({text, false, 0});
    }
}

TEST(ParseReal, PowerAndRangeLimits) {
    const std::vector<Case> cases = {
        {"1e64", false, 0},  // exponent beyond 63
        {"1e39", false, 0},  // power of ten above 38
        {"0e39", false, 0},  // even for zero
        {"0.0e63", false, 0},
        {"2e38", false, 0},  // beyond the largest real
        {"1e38", true, 0x1.2ced32a16ap+126},
        {"0.1e39", true, 0x1.2ced32a16ap+126},  // power 38 once the decimal is counted
        {"100e37", false, 0},
        {"0.01e40", true, 0x1.2ced32a16ap+126},
        {"1e63", false, 0},
        {"1e-63", true, 0},
        {"1e-50", true, 0},  // too small: 0, and a success
        {"-1e-50", true, 0},
        {"1e-39", true, 0},
        {"3e-39", true, 0x1.05563c4ffep-128},
        {"1.7014e38", true, 0x1.ffff169a84p+126},
        {"-1.7014e38", true, -0x1.ffff169a84p+126},
        {"1.70141183460e38", true, 0x1.fffffffffap+126},
        {"1.7014118347e38", false, 0},
        {"1.7015e38", false, 0},
        // The largest real exactly, and just above it.
        {"170141183460314489226776631181521715200", true, Largest},
        {"-1.70141183460314489226776631181521715200e38", true, -Largest},
        {"170141183460314489226776631181521715200.000000000000000000001", false, 0},
        {"170141183460314489226776631181521715201", false, 0},
        // The smallest real exactly; just below it rounds onto it; further below is 0.
        {"2."
         "93873587705571876992184134305561419454666389193021880377187926569604314863681793212890625"
         "e-39",
         true, Smallest},
        {"2.9387358770557e-39", true, Smallest},
        {"2.93873e-39", true, 0},
        {"-2.93873587705572e-39", true, -Smallest},
    };
    for (const Case& c : cases) {
        expectParses(c);
    }
}

// The exact decimal value of a double, as the C library prints it, trailing zeros cut.
std::string exactText(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.320e", value);
    std::string s = text;
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const std::string exponent = s.substr(e);
    while (mantissa.back() == '0') {
        mantissa.pop_back();
    }
    if (mantissa.back() == '.') {
        mantissa.pop_back();
    }
    return mantissa + exponent;
}

std::string nudged(const std::string& text, bool up) {
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') == std::string::npos) {
        mantissa += ".";
    }
    if (up) {
        mantissa += "0001";
    } else {
        // The last digit is not 0: lower it and add nines.
        --mantissa.back();
        mantissa += "999";
    }
    return mantissa + text.substr(e);
}

TEST(ParseReal, ExactDecimalsOfRealsAndOfMidpoints) {
    std::mt19937_64 random(123);
    for (int i = 0; i < 30000; ++i) {
        const double x = test::randomReal(random, -128, 126);
        const std::string text = exactText(x);
        ASSERT_EQ(parseReal(text).value.toDouble(), x) << text;
        if (std::fabs(x) == Largest) {
            continue;
        }
        // The midpoint above |x|, exact with 41 bits.
        const double size = std::fabs(x);
        const double step = std::ldexp(1.0, std::ilogb(size) - 39);
        const double midpoint = size + step / 2;
        const double below = size;
        const double above = size + step;
        const double even = (std::bit_cast<std::uint64_t>(below) >> 13) % 2 == 0 ? below : above;
        const std::string middle = exactText(midpoint);
        EXPECT_EQ(parseReal(middle).value.toDouble(), even) << middle;
        EXPECT_EQ(parseReal(nudged(middle, false)).value.toDouble(), below) << middle;
        if (above <= Largest) {
            EXPECT_EQ(parseReal(nudged(middle, true)).value.toDouble(), above) << middle;
            std::string negated = nudged(middle, true);
            negated.insert(0, 1, '-');
            EXPECT_EQ(parseReal(negated).value.toDouble(), -above) << middle;
        }
    }
}

// A random number text of the accepted syntax, with up to 25 digits.
std::string randomNumberText(std::mt19937_64& random) {
    const int digits = std::uniform_int_distribution<int>(1, 25)(random);
    std::string text;
    if (random() % 3 == 0) {
        text += random() % 2 == 0 ? "-" : "+";
    }
    const int point = std::uniform_int_distribution<int>(0, digits - 1)(random);
    for (int i = 0; i < digits; ++i) {
        text += static_cast<char>('0' + random() % 10);
        if (i == point && i != digits - 1) {
            text += '.';
        }
    }
    if (random() % 4 != 0) {
        text += 'e';
        text += std::to_string(std::uniform_int_distribution<int>(-63, 63)(random));
    }
    return text;
}

TEST(ParseReal, MatchesLongDoubleReferenceOnRandomTexts) {
    std::mt19937_64 random(321);
    int converted = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::string text = randomNumberText(random);
        const ParsedReal parsed = parseReal(text);
        // The power of ten of the text's last digit.
        const std::size_t e = text.find('e');
        const std::size_t point = text.find('.');
        const long exponent = e == std::string::npos ? 0 : std::stol(text.substr(e + 1));
        const long decimals = point == std::string::npos
                                  ? 0
                                  : static_cast<long>(std::min(e, text.size()) - point - 1);
        if (exponent - decimals > 38) {
            EXPECT_FALSE(parsed.ok) << text;
            continue;
        }
        // 64 bits, correctly rounded: one more rounding to 40 bits is right unless the
        // long double lies exactly on a midpoint between reals.
        const long double reference = std::strtold(text.c_str(), nullptr);
        const long double size = std::fabs(reference);
        if (size > Largest * (1 + 0x1p-60L)) {
            EXPECT_FALSE(parsed.ok) << text;
            continue;
        }
        if (size >= Largest * (1 - 0x1p-60L) || size == 0) {
            continue;  // too close to call from the reference
        }
        int exponent2;
        const long double fraction = std::frexp(size, &exponent2);
        const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        if ((significand & 0xffffff) == 0x800000) {
            continue;
        }
        double expected = test::roundQuadTo40(static_cast<test::Quad>(reference));
        if (std::fabs(expected) < Smallest) {
            expected = 0;
        }
        ASSERT_TRUE(parsed.ok) << text;
        ASSERT_EQ(parsed.value.toDouble(), expected) << text;
        ++converted;
    }
    EXPECT_GT(converted, 100000);
}

// Texts as numbers are mostly typed (up to 12 digits, a point anywhere or none, no exponent),
// which are read by one division of two reals: each is still the real nearest to its value,
// halfway cases to even, however near its value lies to a midpoint.
TEST(ParseReal, ShortTextsAreTheNearestReal) {
    std::mt19937_64 random(4242);
    int checked = 0;
    for (int i = 0; i < 300000; ++i) {
        const int digits = std::uniform_int_distribution<int>(1, 13)(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        std::string text = random() % 4 == 0 ? "-" : random() % 8 == 0 ? "+" : "";
        for (int d = 0; d < digits; ++d) {
            // Runs of nines and zeros put values next to powers of ten and to midpoints.
            const int kind = static_cast<int>(random() % 4);
            text += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + random() % 10);
            if (d + 1 == point && point < digits) {
                text += '.';
            }
        }
        const long double reference = std::strtold(text.c_str(), nullptr);
        int exponent2;
        const long double fraction = std::frexp(std::fabs(reference), &exponent2);
        const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        if ((significand & 0xffffff) == 0x800000) {
            continue;  // the reference itself on a midpoint: too close to call from it
        }
        const ParsedReal parsed = parseReal(text);
        ASSERT_TRUE(parsed.ok) << text;
        ASSERT_EQ(parsed.value.toDouble(), test::roundQuadTo40(static_cast<test::Quad>(reference)))
            << text;
        ++checked;
    }
    EXPECT_GT(checked, 290000);
}

TEST(ParseReal, LongAndShortSpellingsAgree) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"1.5", "1.50000000000000000000000000000000000"},
        {"1.5", "0000000000000000000000000000000001.5"},
        {"15e-1", "0.000000000000000000000000000000000000000015e41"},
        {"123456789012345678901234567890", "1.23456789012345678901234567890e29"},
        {"7e-30", "0.000000000000000000000000000007"},
        {"1e30", "1000000000000000000000000000000"},
    };
    for (const auto& [shortText, longText] : pairs) {
        const ParsedReal a = parseReal(shortText);
        const ParsedReal b = parseReal(longText);
        EXPECT_TRUE(a.ok && b.ok) << shortText << " / " << longText;
        EXPECT_EQ(a.value.toDouble(), b.value.toDouble()) << shortText << " / " << longText;
    }
    // Digits beyond the twentieth still decide a midpoint: 1 + 2^-40 is one.
    EXPECT_EQ(parseReal("1.0000000000009094947017729282379150390625").value.toDouble(), 1.0);
    EXPECT_EQ(parseReal("1.00000000000090949470177292823791503906250000001").value.toDouble(),
              1.0 + 0x1p-39);
    EXPECT_EQ(parseReal("1.00000000000090949470177292823791503906249999999").value.toDouble(), 1.0);
}

// The aggregation file's numbers: ten significant digits survive writing and reading.
TEST(ParseReal, ReadsBackTheExponentFormToTenDigits) {
    std::mt19937_64 random(2718);
    for (int i = 0; i < 200000; ++i) {
        // Away from the ends of the range, where the ten-digit text itself leaves it.
        const double x = test::randomReal(random, -127, 125);
        const std::string text = exponentForm(Real::fromDouble(x), 16);
        const ParsedReal back = parseReal(text);
        ASSERT_TRUE(back.ok) << text;
        ASSERT_EQ(exponentForm(back.value, 16), text) << std::hexfloat << x;
        const double difference = std::fabs(back.value.toDouble() - x);
        // Half a unit in the tenth digit, half a unit in the twelfth (the digits are
        // rounded to twelve first), and the rounding of the text to a real.
        const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 9);
        ASSERT_LE(difference, 0.505 * unit + std::fabs(x) * 0x1p-40) << text;
    }
}

}  // namespace
}  // namespace kavren::test
