/*
 * Checks two rules on entered numbers: the size may be at most 1e18 either way, and minimum, mode
 * and maximum may not decrease.
 */
#include "data/entry_rules.h"

#include <gtest/gtest.h>

#include "number/parse_real.h"

namespace kavren::test {
namespace {

TEST(EntryRules, TheSizeLimitIncludesItself) {
    struct Case {
        const char* text;
        bool within;
    };
    // The values sit on both sides of the limit, from 999999999e9 just below it to 1.000001e18
    // just above.
    const Case cases[] = {
        {"0", true},           {"1e18", true},         {"1.0e18", true}, {"-1e18", true},
        {"999999999e9", true}, {"1.1e18", false},      {"-2e18", false}, {"1e19", false},
        {"-1.7e38", false},    {"1.000001e18", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedReal parsed = parseReal(c.text);
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(withinSizeLimit(parsed.value), c.within);
    }
}

TEST(EntryRules, TheOrderAllowsEqualValuesAndCountsOtherTextsAsZero) {
    struct Case {
        const char* minimum;
        const char* mode;
        const char* maximum;
        bool inOrder;
    };
    // A text that is no number counts as 0, so "abc", "0", "" is in order as 0, 0, 0, while "x",
    // "-1", "5" fails because 0 is above -1.
    const Case cases[] = {
        {"1", "2", "3", true},        {"2", "2", "2", true},  {"1", "1.0", "1E0", true},
        {"5", "3", "4", false},       {"1", "3", "2", false}, {"0", "0", "0", true},
        {"-1e18", "0", "1e18", true}, {"abc", "0", "", true}, {"x", "-1", "5", false},
        {"0", "0.0", "-0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " " << c.mode << " " << c.maximum);
        EXPECT_EQ(parametersInOrder(c.minimum, c.mode, c.maximum), c.inOrder);
    }
}

}  // namespace
}  // namespace kavren::test
