/*
 * Checks shortestRealText from two sides: typed texts with the exact text expected back, and
 * random quotients whose text must read back as the same real and carry no digit too many.
 * parseReal turns the typed cases into reals and does the reading back. The quotients go through
 * strtod as well, so their text must also hold for a reader outside the program.
 */
#include "number/shortest_real_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "number/parse_real.h"

namespace kavren {
namespace {

Real parsed(const char* text) {
    const ParsedReal p = parseReal(text);
    EXPECT_TRUE(p.ok) << text;
    return p.value;
}

TEST(ShortestRealText, GivesTheShortestTextThatReadsBack) {
    struct Case {
        const char* typed;
        const char* shortest;
    };
    // clang-format off
    const Case cases[] = {
        {"0", "0"}, {"10", "10"}, {"-5", "-5"}, {"0.1", "0.1"}, {"5.0", "5"},
        {"1E1", "10"}, {"1162091", "1162091"}, {"0.000125", "0.000125"},
        {"0.0000001", "1e-07"}, {"-2.5E-7", "-2.5e-07"}, {"1.0e18", "1e+18"}, {"1000000", "1e+06"}, {"100000", "1e+05"}, {"10000", "10000"},
        {"1e21", "1e+21"}, {"123456789012", "123456789012"}, {"1.7e38", "1.7e+38"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(shortestRealText(parsed(c.typed)), c.shortest) << c.typed;
    }
}

TEST(ShortestRealText, EveryResultReadsBackAsTheSameReal) {
    // The results of arithmetic are reals that no short decimal gives.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    for (int i = 0; i < 5000; ++i) {
        const Real value = Real::fromDouble(spread(random)) / Real::fromInteger(3 + i % 11);
        const std::string text = shortestRealText(value);
        ASSERT_EQ(parseReal(text).value, value) << text;
        ASSERT_EQ(Real::fromDouble(std::strtod(text.c_str(), nullptr)), value) << text;
        // One significant digit fewer does not do.
        std::string digits;
        for (const char c : text.substr(0, text.find('e'))) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        digits.erase(0, digits.find_first_not_of('0'));
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.size() > 1) {
            char fewer[64];
            // The value itself is rounded to one significant digit fewer than the text has. %e
            // prints one digit before the point, so a text with the digits 1234 asks for 4 - 2 = 2
            // decimals, three digits in all.
            std::snprintf(fewer, sizeof fewer, "%.*e", static_cast<int>(digits.size()) - 2,
                          value.toDouble());
            EXPECT_NE(parseReal(fewer).value, value) << text << " and " << fewer;
        }
    }
}

}  // namespace
}  // namespace kavren
