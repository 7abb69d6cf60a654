/*
 * Checks trimBlanks against a table: spaces go from both ends, inner spaces and a leading tab
 * stay, and all-space text becomes empty.
 */
#include "base/blank_trim.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kavren::test {
namespace {

TEST(TrimBlanks, BlanksOnlyAtEitherEnd) {
    const std::pair<std::string, std::string> cases[] = {
        {"  7  ", "7"}, {"1 000", "1 000"}, {"   ", ""}, {"", ""}, {"\t1", "\t1"}, {" a b ", "a b"},
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(trimBlanks(text), trimmed) << "[" << text << "]";
    }
}

}  // namespace
}  // namespace kavren::test
