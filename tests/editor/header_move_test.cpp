#include <gtest/gtest.h>

#include "editor/header_page.h"

namespace kavren::test {
namespace {

using F = HeaderField;

struct MoveCase {
    HeaderField field;
    EditKey key;
    HeaderField next;
    NextPage page;
    bool noPreviousPage;
};

// Every ending key in every field of the header page.
const MoveCase Moves[] = {
    {F::ProjectName, EditKey::Right, F::AssessmentName, NextPage::HeaderPage, false},
    {F::ProjectName, EditKey::Down, F::AssessmentName, NextPage::HeaderPage, false},
    {F::ProjectName, EditKey::Up, F::ProjectName, NextPage::HeaderPage, false},
    {F::ProjectName, EditKey::Left, F::ProjectName, NextPage::HeaderPage, false},
    {F::ProjectName, EditKey::Graph, F::ProjectName, NextPage::HeaderPage, false},
    {F::ProjectName, EditKey::PageUp, F::ProjectName, NextPage::HeaderPage, true},
    {F::ProjectName, EditKey::PageDown, F::ProjectName, NextPage::ComponentPages, false},
    {F::ProjectName, EditKey::Escape, F::ProjectName, NextPage::LeavePages, false},

    {F::AssessmentName, EditKey::Right, F::Units, NextPage::HeaderPage, false},
    {F::AssessmentName, EditKey::Down, F::Units, NextPage::HeaderPage, false},
    {F::AssessmentName, EditKey::Up, F::ProjectName, NextPage::HeaderPage, false},
    {F::AssessmentName, EditKey::Left, F::AssessmentName, NextPage::HeaderPage, false},
    {F::AssessmentName, EditKey::Graph, F::AssessmentName, NextPage::HeaderPage, false},
    {F::AssessmentName, EditKey::PageUp, F::AssessmentName, NextPage::HeaderPage, true},
    {F::AssessmentName, EditKey::PageDown, F::AssessmentName, NextPage::ComponentPages, false},
    {F::AssessmentName, EditKey::Escape, F::AssessmentName, NextPage::LeavePages, false},

    {F::Units, EditKey::Right, F::Dependency, NextPage::HeaderPage, false},
    {F::Units, EditKey::Down, F::Dependency, NextPage::HeaderPage, false},
    {F::Units, EditKey::Up, F::AssessmentName, NextPage::HeaderPage, false},
    {F::Units, EditKey::Left, F::Units, NextPage::HeaderPage, false},
    {F::Units, EditKey::Graph, F::Units, NextPage::HeaderPage, false},
    {F::Units, EditKey::PageUp, F::Units, NextPage::HeaderPage, true},
    {F::Units, EditKey::PageDown, F::Units, NextPage::ComponentPages, false},
    {F::Units, EditKey::Escape, F::Units, NextPage::LeavePages, false},

    {F::Dependency, EditKey::Right, F::Dependency, NextPage::HeaderPage, false},
    {F::Dependency, EditKey::Down, F::Dependency, NextPage::HeaderPage, false},
    {F::Dependency, EditKey::Up, F::Units, NextPage::HeaderPage, false},
    {F::Dependency, EditKey::Left, F::Dependency, NextPage::HeaderPage, false},
    {F::Dependency, EditKey::Graph, F::Dependency, NextPage::HeaderPage, false},
    {F::Dependency, EditKey::PageUp, F::Dependency, NextPage::HeaderPage, true},
    {F::Dependency, EditKey::PageDown, F::Dependency, NextPage::ComponentPages, false},
    {F::Dependency, EditKey::Escape, F::Dependency, NextPage::LeavePages, false},
};

TEST(MoveOnHeaderPage, EveryEndingKeyInEveryField) {
    for (const MoveCase& c : Moves) {
        SCOPED_TRACE(testing::Message() << "field " << static_cast<int>(c.field) << ", key "
                                        << static_cast<int>(c.key));
        const HeaderMove move = moveOnHeaderPage(c.field, c.key);
        EXPECT_EQ(move.field, c.next);
        EXPECT_EQ(move.nextPage, c.page);
        EXPECT_EQ(move.noPreviousPage, c.noPreviousPage);
    }
}

}  // namespace
}  // namespace kavren::test
