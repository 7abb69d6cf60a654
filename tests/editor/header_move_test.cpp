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
    {F::ProjectName, EditKey::Right, F::AssessmentName, HeaderPage, false},
    {F::ProjectName, EditKey::Down, F::AssessmentName, HeaderPage, false},
    {F::ProjectName, EditKey::Up, F::ProjectName, HeaderPage, false},
    {F::ProjectName, EditKey::Left, F::ProjectName, HeaderPage, false},
    {F::ProjectName, EditKey::Graph, F::ProjectName, HeaderPage, false},
    {F::ProjectName, EditKey::PageUp, F::ProjectName, HeaderPage, true},
    {F::ProjectName, EditKey::PageDown, F::ProjectName, ComponentPages, false},
    {F::ProjectName, EditKey::Escape, F::ProjectName, LeavePages, false},

    {F::AssessmentName, EditKey::Right, F::Units, HeaderPage, false},
    {F::AssessmentName, EditKey::Down, F::Units, HeaderPage, false},
    {F::AssessmentName, EditKey::Up, F::ProjectName, HeaderPage, false},
    {F::AssessmentName, EditKey::Left, F::AssessmentName, HeaderPage, false},
    {F::AssessmentName, EditKey::Graph, F::AssessmentName, HeaderPage, false},
    {F::AssessmentName, EditKey::PageUp, F::AssessmentName, HeaderPage, true},
    {F::AssessmentName, EditKey::PageDown, F::AssessmentName, ComponentPages, false},
    {F::AssessmentName, EditKey::Escape, F::AssessmentName, LeavePages, false},

    {F::Units, EditKey::Right, F::Dependency, HeaderPage, false},
    {F::Units, EditKey::Down, F::Dependency, HeaderPage, false},
    {F::Units, EditKey::Up, F::AssessmentName, HeaderPage, false},
    {F::Units, EditKey::Left, F::Units, HeaderPage, false},
    {F::Units, EditKey::Graph, F::Units, HeaderPage, false},
    {F::Units, EditKey::PageUp, F::Units, HeaderPage, true},
    {F::Units, EditKey::PageDown, F::Units, ComponentPages, false},
    {F::Units, EditKey::Escape, F::Units, LeavePages, false},

    {F::Dependency, EditKey::Right, F::Dependency, HeaderPage, false},
    {F::Dependency, EditKey::Down, F::Dependency, HeaderPage, false},
    {F::Dependency, EditKey::Up, F::Units, HeaderPage, false},
    {F::Dependency, EditKey::Left, F::Dependency, HeaderPage, false},
    {F::Dependency, EditKey::Graph, F::Dependency, HeaderPage, false},
    {F::Dependency, EditKey::PageUp, F::Dependency, HeaderPage, true},
    {F::Dependency, EditKey::PageDown, F::Dependency, ComponentPages, false},
    {F::Dependency, EditKey::Escape, F::Dependency, LeavePages, false},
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
