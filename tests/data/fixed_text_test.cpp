/*
 * Checks a text of fixed capacity that silently cuts what does not fit, both on construction and
 * on assignment. Lengths are counted in bytes, and NUL is a byte like the others.
 */
#include "data/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kavren::test {
namespace {

TEST(FixedText, KeepsTextUpToItsMaximumAndCutsTheRest) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"abcde", "abcde"},
        {"abcdef", "abcde"},
        {std::string(1000, 'x'), "xxxxx"},
    };
    for (const Case& c : cases) {
        FixedText<5> text;
        text = c.input;
        EXPECT_EQ(text.view(), c.expected) << "input of " << c.input.size() << " bytes";
        EXPECT_EQ(text.size(), c.expected.size());
        // The constructor must cut just as the assignment above does: "abcdef" gives "abcde"
        // either way.
        EXPECT_EQ(FixedText<5>(c.input).view(), c.expected);
    }
}

TEST(FixedText, HoldsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    FixedText<256> text(bytes);
    EXPECT_EQ(text.view(), bytes);
    // The length 4 is spelled out because a view made from the bare literal would end at its
    // leading NUL and be empty. The fourth byte, z, is cut.
    FixedText<3> cut(std::string_view("\0\xff\x80z", 4));
    EXPECT_EQ(cut.view(), std::string_view("\0\xff\x80", 3));
}

TEST(FixedText, ShorterAssignmentReplacesTheWholeText) {
    FixedText<10> text("0123456789");
    // Nothing of the old ten bytes may show: the text is "ab", not "ab23456789".
    text = "ab";
    EXPECT_EQ(text.view(), "ab");
    EXPECT_TRUE(text == std::string_view("ab"));
    EXPECT_TRUE(text == FixedText<10>("ab"));
    EXPECT_FALSE(text == FixedText<10>("abc"));
    text.clear();
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.str(), "");
}

}  // namespace
}  // namespace kavren::test
