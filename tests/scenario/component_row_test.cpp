#include <string>
#include <vector>

#include "component_fixture.h"

namespace kavren::test {
namespace {

// Every transition of a row, on row 2 of page 1 (row 1 holds a component, so that Up has a
// row to go to): the field, the key and the condition, then the message (with its beep),
// where the cursor goes and whether a graph was shown.
enum class Field { Name, Min, Mode, Max };
enum class Next { Name, Min, Mode, Max, Row1, Row3, HeaderPage, Page2, LeaveMenu };

struct RowCase {
    std::string name;
    std::vector<FileComponent> slot2;  // empty: slot 2 holds no component
    Field field;                       // reached from the name field with Enter
    std::string typed;                 // typed into the field before the key
    KeyPress key;
    std::string message;  // empty: none
    Next next;
    bool graph = false;  // a graph shown (left with a Down arrow) before the cursor goes on
};

const FileComponent InOrder{"Second", "1", "2", "3"};
const FileComponent OutOfOrder{"Second", "5", "3", "4"};
constexpr KeyPress Enter{false, KeyCode::Enter};
constexpr KeyPress Tab{false, KeyCode::Tab};
constexpr KeyPress CtrlG{false, KeyCode::Bell};
constexpr KeyPress LeftArrow{true, ScanCode::Left};
constexpr KeyPress RightArrow{true, ScanCode::Right};

struct LeavingKey {
    const char* name;
    KeyPress key;
    Next next;
};
const LeavingKey LeavingKeys[] = {
    {"Up", {true, ScanCode::Up}, Next::Row1},
    {"Down", {true, ScanCode::Down}, Next::Row3},
    {"PageUp", {true, ScanCode::PageUp}, Next::HeaderPage},
    {"PageDown", {true, ScanCode::PageDown}, Next::Page2},
    {"Escape", {false, KeyCode::Escape}, Next::LeaveMenu},
};
const char* const FieldNames[] = {"name", "Min", "Mode", "Max"};
constexpr Field ValueFields[] = {Field::Min, Field::Mode, Field::Max};
constexpr Next NextOf[] = {Next::Name, Next::Min, Next::Mode, Next::Max};

std::vector<RowCase> rowCases() {
    const std::string Need = "Need component name";
    const std::string TooBig = "Too big - limit is 1.0e18";
    const std::string Decrease = "Parameters can't decrease";
    std::vector<RowCase> cases = {
        // The name field.
        {"name Enter, slot empty", {}, Field::Name, "", Enter, Need, Next::Name},
        {"name Tab, slot empty", {}, Field::Name, "", Tab, Need, Next::Name},
        {"name Enter, component", {InOrder}, Field::Name, "", Enter, "", Next::Min},
        {"name Right arrow, component", {InOrder}, Field::Name, "", RightArrow, "", Next::Min},
        {"name Ctrl-G, slot empty", {}, Field::Name, "", CtrlG, Need, Next::Name},
        {"name Ctrl-G, component", {InOrder}, Field::Name, "", CtrlG, "", Next::Name, true},
        {"name Ctrl-G, component out of order",
         {OutOfOrder},
         Field::Name,
         "",
         CtrlG,
         "",
         Next::Name,
         true},
        {"name Left, slot empty", {}, Field::Name, "", LeftArrow, "", Next::Name},
        {"name Left, component", {InOrder}, Field::Name, "", LeftArrow, "", Next::Name},
        // Moving among the value fields is free, whatever the order.
        {"Min Enter", {OutOfOrder}, Field::Min, "", Enter, "", Next::Mode},
        {"Mode Enter", {OutOfOrder}, Field::Mode, "", Enter, "", Next::Max},
        {"Mode Left", {OutOfOrder}, Field::Mode, "", LeftArrow, "", Next::Min},
        {"Max Left", {OutOfOrder}, Field::Max, "", LeftArrow, "", Next::Mode},
        // Leaving the value fields, order holding.
        {"Min Left, in order", {InOrder}, Field::Min, "", LeftArrow, "", Next::Name},
        {"Max Enter, in order", {InOrder}, Field::Max, "", Enter, "", Next::Row3},
        {"Max Right arrow, in order", {InOrder}, Field::Max, "", RightArrow, "", Next::Row3},
        // Leaving them with the order failing: the message, and the cursor to Min.
        {"Min Left, out of order", {OutOfOrder}, Field::Min, "", LeftArrow, Decrease, Next::Min},
        {"Max Enter, out of order", {OutOfOrder}, Field::Max, "", Enter, Decrease, Next::Min},
        // Values beyond the limit keep the user in the field whatever the key.
        {"Min 2e18 Enter", {InOrder}, Field::Min, "2e18", Enter, TooBig, Next::Min},
        {"Mode -1.1e18 Up",
         {InOrder},
         Field::Mode,
         "-1.1e18",
         {true, ScanCode::Up},
         TooBig,
         Next::Mode},
        {"Max 1e19 Escape",
         {InOrder},
         Field::Max,
         "1e19",
         {false, KeyCode::Escape},
         TooBig,
         Next::Max},
        {"Max 1.5e18 Ctrl-G", {InOrder}, Field::Max, "1.5e18", CtrlG, TooBig, Next::Max},
        {"Min -2e18 Left", {InOrder}, Field::Min, "-2e18", LeftArrow, TooBig, Next::Min},
        // The limit itself passes.
        {"Max 1e18 Enter", {InOrder}, Field::Max, "1e18", Enter, "", Next::Row3},
        {"Min -1e18 Left", {InOrder}, Field::Min, "-1e18", LeftArrow, "", Next::Name},
        // Values of equal size in different texts are in order.
        {"Mode 1.0 Down, between 1 and 1E0",
         {{"Second", "1", "5", "1E0"}},
         Field::Mode,
         "1.0",
         {true, ScanCode::Down},
         "",
         Next::Row3},
    };
    for (const LeavingKey& leaving : LeavingKeys) {
        cases.push_back({std::string("name ") + leaving.name + ", slot empty",
                         {},
                         Field::Name,
                         "",
                         leaving.key,
                         "",
                         leaving.next});
        cases.push_back({std::string("name ") + leaving.name + ", component out of order",
                         {OutOfOrder},
                         Field::Name,
                         "",
                         leaving.key,
                         "",
                         leaving.next});
        for (Field field : ValueFields) {
            const std::string where = FieldNames[static_cast<int>(field)];
            cases.push_back({where + " " + leaving.name + ", in order",
                             {InOrder},
                             field,
                             "",
                             leaving.key,
                             "",
                             leaving.next});
            cases.push_back({where + " " + leaving.name + ", out of order",
                             {OutOfOrder},
                             field,
                             "",
                             leaving.key,
                             Decrease,
                             Next::Min});
        }
    }
    for (Field field : ValueFields) {
        const std::string where = FieldNames[static_cast<int>(field)];
        cases.push_back({where + " Ctrl-G, in order",
                         {InOrder},
                         field,
                         "",
                         CtrlG,
                         "",
                         NextOf[static_cast<int>(field)],
                         true});
        cases.push_back(
            {where + " Ctrl-G, out of order", {OutOfOrder}, field, "", CtrlG, Decrease, Next::Min});
    }
    return cases;
}

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class RowTransition : public ComponentEditing, public testing::WithParamInterface<RowCase> {};

TEST_P(RowTransition, GoesWhereTheRowTableSays) {
    const RowCase& c = GetParam();
    std::vector<FileComponent> file = {{"First", "0", "0", "0"}};
    file.insert(file.end(), c.slot2.begin(), c.slot2.end());
    openWith(file);
    down();  // row 2
    for (int k = 0; k < static_cast<int>(c.field); ++k) {
        enter();
    }
    device.type(c.typed);
    pressKey(c.key);
    if (c.graph) {
        down();  // any key ends the picture
    }
    EXPECT_EQ(run(), std::nullopt);

    EXPECT_EQ(device.beeps(), c.message.empty() ? 0 : 1);
    EXPECT_EQ(device.lastFramebuffer().has_value(), c.graph);
    EXPECT_FALSE(device.graphicsShown());
    const bool onPages = c.next != Next::HeaderPage && c.next != Next::LeaveMenu;
    if (!c.message.empty()) {
        EXPECT_EQ(messageLine(), messageRow(c.message));
    } else if (onPages) {
        EXPECT_EQ(messageLine(), HintRow);
    } else {
        EXPECT_EQ(messageLine(), blankRow());
    }
    switch (c.next) {
        case Next::Name:
        case Next::Min:
        case Next::Mode:
        case Next::Max: {
            const int columns[] = {NameColumn, MinColumn, ModeColumn, MaxColumn};
            EXPECT_EQ(cursor(), fieldPlace(columns[static_cast<int>(c.next)], 1));
            EXPECT_EQ(rowNumberOn(screen(), 0), "  1");
            break;
        }
        case Next::Row1:
            EXPECT_EQ(cursor(), fieldPlace(NameColumn, 0));
            EXPECT_EQ(rowNumberOn(screen(), 0), "  1");
            break;
        case Next::Row3:
            EXPECT_EQ(cursor(), fieldPlace(NameColumn, 2));
            EXPECT_EQ(rowNumberOn(screen(), 0), "  1");
            break;
        case Next::Page2:
            EXPECT_EQ(cursor(), fieldPlace(NameColumn, 0));
            EXPECT_EQ(rowNumberOn(screen(), 0), "  9");
            break;
        case Next::HeaderPage:
            EXPECT_EQ(cursor(), ProjectNamePlace);
            EXPECT_EQ(text(1, 6, 18), "   Project name   ");
            break;
        case Next::LeaveMenu:
            EXPECT_EQ(cursor(), LeaveMenuPlace);
            EXPECT_EQ(shown(3, 23), LeaveMenuText);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTransition, RowTransition, testing::ValuesIn(rowCases()),
                         [](const testing::TestParamInfo<RowCase>& info) {
                             std::string name;
                             for (char ch : info.param.name) {
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace kavren::test
