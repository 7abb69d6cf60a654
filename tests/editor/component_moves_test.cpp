#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "editor/component_row.h"
#include "editor/messages.h"

namespace kavren::test {
namespace {

using K = EditKey;
using A = RowAction;

constexpr RowField Name = RowField::Name, Min = RowField::Minimum, Mode = RowField::Mode,
                   Max = RowField::Maximum, Off = RowField::OffRow;

struct NameCase {
    bool holds;
    EditKey key;
    RowMove expected;
};

const NameCase NameCases[] = {
    {false, K::Right, {Name, A::EditField, K::Right, NeedComponentName}},
    {true, K::Right, {Min, A::EditField, K::Right, std::nullopt}},
    {false, K::Graph, {Name, A::EditField, K::Graph, NeedComponentName}},
    {true, K::Graph, {Name, A::ShowGraph, K::Graph, std::nullopt}},
    {false, K::Left, {Name, A::EditField, K::Left, std::nullopt}},
    {true, K::Left, {Name, A::EditField, K::Left, std::nullopt}},
    {false, K::Up, {Off, A::Return, K::Up, std::nullopt}},
    {true, K::Down, {Off, A::Return, K::Down, std::nullopt}},
    {false, K::PageUp, {Off, A::Return, K::PageUp, std::nullopt}},
    {true, K::PageDown, {Off, A::Return, K::PageDown, std::nullopt}},
    {true, K::Escape, {Off, A::Return, K::Escape, std::nullopt}},
};

TEST(ComponentRowMoves, TheNameField) {
    for (const NameCase& c : NameCases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << static_cast<int>(c.key) << " holds " << c.holds);
        EXPECT_EQ(moveFromNameField(c.holds, c.key), c.expected);
    }
}

struct ValueCase {
    RowField field;
    EditKey key;
    bool withinLimit;
    bool inOrder;
    RowMove expected;
};

const ValueCase ValueCases[] = {
    // Beyond the limit: the same field, whatever the key and the order.
    {Min, K::Right, false, true, {Min, A::EditField, K::Right, TooBig}},
    {Mode, K::Escape, false, false, {Mode, A::EditField, K::Escape, TooBig}},
    {Max, K::Graph, false, true, {Max, A::EditField, K::Graph, TooBig}},
    {Max, K::Right, false, true, {Max, A::EditField, K::Right, TooBig}},
    // Among the value fields: free, in any order.
    {Min, K::Right, true, false, {Mode, A::EditField, K::Right, std::nullopt}},
    {Mode, K::Right, true, false, {Max, A::EditField, K::Right, std::nullopt}},
    {Mode, K::Left, true, false, {Min, A::EditField, K::Left, std::nullopt}},
    {Max, K::Left, true, false, {Mode, A::EditField, K::Left, std::nullopt}},
    // Out of the value fields, in order.
    {Min, K::Left, true, true, {Name, A::Return, K::Left, std::nullopt}},
    {Max, K::Right, true, true, {Max, A::Return, K::Down, std::nullopt}},
    {Min, K::Up, true, true, {Off, A::Return, K::Up, std::nullopt}},
    {Mode, K::Down, true, true, {Off, A::Return, K::Down, std::nullopt}},
    {Max, K::PageUp, true, true, {Off, A::Return, K::PageUp, std::nullopt}},
    {Min, K::PageDown, true, true, {Off, A::Return, K::PageDown, std::nullopt}},
    {Mode, K::Escape, true, true, {Off, A::Return, K::Escape, std::nullopt}},
    {Mode, K::Graph, true, true, {Mode, A::ShowGraph, K::Graph, std::nullopt}},
    {Max, K::Graph, true, true, {Max, A::ShowGraph, K::Graph, std::nullopt}},
    // Out of them, or the graph, with the order failing: to Min., the key not acted on.
    {Min, K::Left, true, false, {Min, A::EditField, K::Left, ParametersCantDecrease}},
    {Max, K::Right, true, false, {Min, A::EditField, K::Down, ParametersCantDecrease}},
    {Mode, K::Up, true, false, {Min, A::EditField, K::Up, ParametersCantDecrease}},
    {Max, K::Down, true, false, {Min, A::EditField, K::Down, ParametersCantDecrease}},
    {Min, K::PageUp, true, false, {Min, A::EditField, K::PageUp, ParametersCantDecrease}},
    {Mode, K::PageDown, true, false, {Min, A::EditField, K::PageDown, ParametersCantDecrease}},
    {Max, K::Escape, true, false, {Min, A::EditField, K::Escape, ParametersCantDecrease}},
    {Max, K::Graph, true, false, {Min, A::EditField, K::Graph, ParametersCantDecrease}},
};

TEST(ComponentRowMoves, TheValueFields) {
    for (const ValueCase& c : ValueCases) {
        SCOPED_TRACE(testing::Message()
                     << "field " << static_cast<int>(c.field) << " key " << static_cast<int>(c.key)
                     << " limit " << c.withinLimit << " order " << c.inOrder);
        EXPECT_EQ(moveFromValueField(c.field, c.key, c.withinLimit, c.inOrder), c.expected);
    }
}

TEST(ComponentRowNames, CreateRenameDeleteAndNothing) {
    std::unique_ptr<Component> slot;
    EXPECT_EQ(applyNameText(slot, ""), NameChange::None);
    EXPECT_EQ(slot, nullptr);

    EXPECT_EQ(applyNameText(slot, "Steel"), NameChange::Created);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->name, "Steel");
    EXPECT_EQ(slot->minimum, "0");
    EXPECT_EQ(slot->mode, "0");
    EXPECT_EQ(slot->maximum, "0");

    slot->minimum = "1";
    EXPECT_EQ(applyNameText(slot, "  "), NameChange::Renamed);  // two blanks are a name
    EXPECT_EQ(slot->name, "  ");
    EXPECT_EQ(slot->minimum, "1");
    EXPECT_EQ(applyNameText(slot, ""), NameChange::None);
    EXPECT_EQ(slot->name, "  ");

    EXPECT_EQ(applyNameText(slot, " "), NameChange::Deleted);
    EXPECT_EQ(slot, nullptr);

    // A blank into an empty slot creates a component named by it.
    EXPECT_EQ(applyNameText(slot, " "), NameChange::Created);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->name, " ");
}

}  // namespace
}  // namespace kavren::test
