#include <gtest/gtest.h>

#include <optional>

#include "editor/component_pages.h"

namespace kavren::test {
namespace {

using K = EditKey;

PagePosition at(int pageStart, int row) {
    return PagePosition{pageStart, row, rowLineOf(pageStart, row)};
}

struct PageCase {
    const char* name;
    PagePosition from;
    EditKey key;
    PageMove expected;
};

const PageCase PageCases[] = {
    {"Down within a page", at(1, 3), K::Down, {at(1, 4), false, false, std::nullopt}},
    {"Up within a page", at(9, 12), K::Up, {at(9, 11), false, false, std::nullopt}},
    {"row 8 Down to row 9", at(1, 8), K::Down, {at(9, 9), true, false, std::nullopt}},
    {"row 9 Up to row 1", at(9, 9), K::Up, {at(1, 1), true, false, std::nullopt}},
    {"row 16 Down to row 17", at(9, 16), K::Down, {at(17, 17), true, false, std::nullopt}},
    {"PageDown from row 5", at(1, 5), K::PageDown, {at(9, 9), true, false, std::nullopt}},
    {"PageUp from row 14", at(9, 14), K::PageUp, {at(1, 1), true, false, std::nullopt}},
    {"PageDown on page 124", at(985, 990), K::PageDown, {at(985, 985), true, true, std::nullopt}},
    {"Down on row 992", at(985, 992), K::Down, {at(985, 985), true, true, std::nullopt}},
    {"Down on row 991", at(985, 991), K::Down, {at(985, 992), false, false, std::nullopt}},
    {"PageUp on page 1", at(1, 4), K::PageUp, {{-7, -7, 11}, false, false, NextPage::HeaderPage}},
    {"Up on row 1", at(1, 1), K::Up, {{-7, 0, 3}, false, false, NextPage::ComponentPages}},
    {"Escape on row 1", at(1, 1), K::Escape, {{0, 1, 5}, false, false, NextPage::LeavePages}},
    {"Escape on row 992",
     at(985, 992),
     K::Escape,
     {{0, 992, 19}, false, false, NextPage::LeavePages}},
};

TEST(ComponentPageMoves, EveryKeyThatLeavesARow) {
    for (const PageCase& c : PageCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(moveOnComponentPages(c.from, c.key), c.expected);
    }
}

// Walking down through all 992 rows: the line follows the row, and the page changes every
// eighth row, until the last row, past which the last page comes again.
TEST(ComponentPageMoves, TheLineAlwaysFollowsTheRow) {
    PagePosition p;
    for (int row = 1; row < 992; ++row) {
        const PageMove move = moveOnComponentPages(p, EditKey::Down);
        ASSERT_FALSE(move.leave);
        ASSERT_FALSE(move.noFollowingPage);
        EXPECT_EQ(move.newPage, row % 8 == 0) << row;
        p = move.position;
        ASSERT_EQ(p.currentRow, row + 1);
        ASSERT_EQ(p.rowLine, rowLineOf(p.pageStart, p.currentRow));
        ASSERT_EQ((p.pageStart - 1) % 8, 0);
    }
    EXPECT_EQ(p, at(985, 992));
}

}  // namespace
}  // namespace kavren::test
