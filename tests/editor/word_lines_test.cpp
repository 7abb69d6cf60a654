#include "editor/word_lines.h"

#include <gtest/gtest.h>

namespace kavren::test {
namespace {

TEST(WordLines, BreaksBetweenWordsWithinTheWidth) {
    struct Case {
        std::string_view text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    // clang-format off
    const Case cases[] = {
        {"short", 10, {"short"}},
        {"exactly 10", 10, {"exactly 10"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 8, {"one two", "three"}},
        {"The file is unchanged.", 16, {"The file is", "unchanged."}},
        {"abcdefghij klm", 4, {"abcd", "efgh", "ij", "klm"}},
        {"", 5, {""}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(wordLines(c.text, c.width), c.lines) << c.text << " in " << c.width;
    }
}

}  // namespace
}  // namespace kavren::test
