#include <string>
#include <vector>

#include "component_fixture.h"

namespace kavren::test {
namespace {

using ComponentPages = ComponentEditing;

TEST_F(ComponentPages, PageDownFromTheHeaderPageShowsPageOneAtTheNameOfRowOne) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(shown(1, 2), editingFileRow("NEW.DAT") + "\n");
    EXPECT_EQ(shown(3, 23), componentPageText("", 1, {}));
    EXPECT_EQ(row(24).substr(0, 14), "  Controls :  ");
    EXPECT_EQ(cursor(), fieldPlace(NameColumn, 0));
    // The heading in the normal colours, the row frames highlighted after their numbers.
    std::string expected;
    for (int r = 3; r <= 23; ++r) {
        const bool rowLine = r >= 7 && r <= 21 && r % 2 == 1;
        expected += (rowLine ? rowFrameColours() : std::string(80, '.')) + (r < 23 ? "\n" : "");
    }
    EXPECT_EQ(colours(3, 23), expected);
    EXPECT_EQ(device.beeps(), 0);
}

TEST_F(ComponentPages, ComponentsInSlotsOneTwoAndTenShowWhereTheirSlotsAre) {
    // Slot 10 from the file needs slots 3 to 9 filled; they are deleted first with a blank.
    std::vector<FileComponent> file = {{"Steel", "1", "2.5", "4"},
                                       {"Concrete", "-1e3", "0", "1E3"}};
    for (int slot = 3; slot <= 9; ++slot) {
        file.push_back({"Gap " + std::to_string(slot), "0", "0", "0"});
    }
    file.push_back({"Labour", ".5", "+1", "12345.6789"});
    openWith(file);
    down();
    down();
    for (int slot = 3; slot <= 8; ++slot) {
        device.type(" ");
        down();
    }
    const std::size_t pageTwo = mark();  // row 9, on page 2
    device.type(" ");
    up();  // leaves row 9 for page 1
    const std::size_t pageOne = mark();
    pageDown();
    const std::size_t pageTwoAgain = mark();
    EXPECT_EQ(run(), std::nullopt);

    const std::vector<FileComponent> bySlot = {file[0], file[1], {}, {}, {},
                                               {},      {},      {}, {}, file[9]};
    const std::vector<FileComponent> gapOnPageTwo = {file[0], file[1], {}, {},      {},
                                                     {},      {},      {}, file[8], file[9]};
    EXPECT_EQ(screenText(shownAt(pageTwo), 3, 23), componentPageText("kUSD", 9, gapOnPageTwo));
    EXPECT_EQ(screenText(shownAt(pageOne), 3, 23), componentPageText("kUSD", 1, bySlot));
    EXPECT_EQ(cursorOf(shownAt(pageOne)), fieldPlace(NameColumn, 0));
    EXPECT_EQ(screenText(shownAt(pageTwoAgain), 3, 23), componentPageText("kUSD", 9, bySlot));
    EXPECT_EQ(textAt(shownAt(pageTwoAgain), 6, 9, 6), "Labour");
}

// Where a key that leaves a row leads: the cursor's place, the first row number of the page
// shown, and the message line.
enum class Shows { ComponentPage, HeaderPage, LeaveMenu };
struct PagingCase {
    const char* name;
    int startRow;  // the row the keys start from (reached by Down from row 1)
    std::vector<KeyPress> keys;
    Shows shows;
    int pageStart;        // the page shown (for ComponentPage)
    int cursorLine;       // line k of the page the cursor is on
    const char* message;  // on the message line, or nullptr for the hint alone
};

KeyPress ext(std::uint8_t code) {
    return KeyPress{true, code};
}
KeyPress plain(std::uint8_t code) {
    return KeyPress{false, code};
}

const PagingCase PagingCases[] = {
    {"Down within a page", 1, {ext(ScanCode::Down)}, Shows::ComponentPage, 1, 1, nullptr},
    {"Up within a page", 3, {ext(ScanCode::Up)}, Shows::ComponentPage, 1, 1, nullptr},
    {"row 8 Down to row 9 on page 2",
     8,
     {ext(ScanCode::Down)},
     Shows::ComponentPage,
     9,
     0,
     nullptr},
    {"row 9 Up to page 1, cursor on row 1",
     9,
     {ext(ScanCode::Up)},
     Shows::ComponentPage,
     1,
     0,
     nullptr},
    {"row 12 Up stays on page 2", 12, {ext(ScanCode::Up)}, Shows::ComponentPage, 9, 2, nullptr},
    {"PageDown from row 5 to row 9",
     5,
     {ext(ScanCode::PageDown)},
     Shows::ComponentPage,
     9,
     0,
     nullptr},
    {"Ctrl-Z is PageDown", 1, {plain(KeyCode::CtrlZ)}, Shows::ComponentPage, 9, 0, nullptr},
    {"PageUp from row 14 to row 1",
     14,
     {ext(ScanCode::PageUp)},
     Shows::ComponentPage,
     1,
     0,
     nullptr},
    {"PageUp on page 1 to the header page",
     4,
     {ext(ScanCode::PageUp)},
     Shows::HeaderPage,
     0,
     0,
     nullptr},
    {"Ctrl-Q on page 1 to the header page",
     1,
     {plain(KeyCode::CtrlQ)},
     Shows::HeaderPage,
     0,
     0,
     nullptr},
    {"Up on row 1 enters the pages again",
     1,
     {ext(ScanCode::Up)},
     Shows::ComponentPage,
     1,
     0,
     nullptr},
    {"Escape on row 1", 1, {plain(KeyCode::Escape)}, Shows::LeaveMenu, 0, 0, nullptr},
    {"Escape on row 6", 6, {plain(KeyCode::Escape)}, Shows::LeaveMenu, 0, 0, nullptr},
    {"Escape on row 11", 11, {plain(KeyCode::Escape)}, Shows::LeaveMenu, 0, 0, nullptr},
    {"Escape on row 992", 992, {plain(KeyCode::Escape)}, Shows::LeaveMenu, 0, 0, nullptr},
    {"PageDown on page 124",
     990,
     {ext(ScanCode::PageDown)},
     Shows::ComponentPage,
     985,
     0,
     "No following page"},
    {"Down on row 992",
     992,
     {ext(ScanCode::Down)},
     Shows::ComponentPage,
     985,
     0,
     "No following page"},
    {"Down on row 991 to row 992",
     991,
     {ext(ScanCode::Down)},
     Shows::ComponentPage,
     985,
     7,
     nullptr},
};

void PrintTo(const PagingCase& c, std::ostream* out) {
    *out << c.name;
}

class Paging : public ComponentEditing, public testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, TheKeyLeadsWhereThePagesSay) {
    const PagingCase& c = GetParam();
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    walkTo(c.startRow);
    const std::size_t before = mark();
    for (const KeyPress& key : c.keys) {
        pressKey(key);
    }
    EXPECT_EQ(run(), std::nullopt);
    ASSERT_GT(device.screensAtRead.size(), before);
    const int beeps = c.message ? 1 : 0;
    EXPECT_EQ(device.beeps(), beeps);
    switch (c.shows) {
        case Shows::ComponentPage:
            EXPECT_EQ(shown(3, 23), componentPageText("", c.pageStart, {},
                                                      c.message ? messageRow(c.message) : HintRow));
            EXPECT_EQ(cursor(), fieldPlace(NameColumn, c.cursorLine));
            break;
        case Shows::HeaderPage:
            EXPECT_EQ(shown(1, 24), headerPageText("NEW.DAT", "", "", "", "0.0"));
            EXPECT_EQ(cursor(), ProjectNamePlace);
            break;
        case Shows::LeaveMenu:
            EXPECT_EQ(shown(3, 23), LeaveMenuText);
            EXPECT_EQ(cursor(), LeaveMenuPlace);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, Paging, testing::ValuesIn(PagingCases),
                         [](const testing::TestParamInfo<PagingCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST_F(ComponentPages, UpOnRowOneDrawsTheHeadingAgain) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    device.type("x");
    pressScan(ScanCode::Down);
    device.type(" ");             // a blank into an empty row: a component named by it
    pressScan(ScanCode::PageUp);  // the header page
    pressScan(ScanCode::PageDown);
    pressScan(ScanCode::Down);
    pressScan(ScanCode::Down);
    enter();  // "Need component name" on row 3; it stays while moving between rows
    pressScan(ScanCode::Up);
    pressScan(ScanCode::Up);
    const std::size_t onRowOne = mark();
    pressScan(ScanCode::Up);  // out of the pages and in again: the heading clears the message
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(rowText(shownAt(onRowOne), 23), messageRow("Need component name"));
    EXPECT_EQ(shown(3, 23), componentPageText("", 1, {{"x", "0", "0", "0"}, {" ", "0", "0", "0"}}));
    EXPECT_EQ(cursor(), fieldPlace(NameColumn, 0));
    EXPECT_EQ(device.beeps(), 1);
}

TEST_F(ComponentPages, NoFollowingPageStaysUntilTypingBringsTheHintBack) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    for (int page = 1; page <= 124; ++page) {
        pressScan(ScanCode::PageDown);
    }
    const std::size_t refused = mark();
    down();  // moving between rows keeps the message
    const std::size_t moved = mark();
    device.type("N");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(screenText(shownAt(refused), 3, 23),
              componentPageText("", 985, {}, messageRow("No following page")));
    EXPECT_EQ(rowText(shownAt(moved), 23), messageRow("No following page"));
    EXPECT_EQ(cursorOf(shownAt(moved)), fieldPlace(NameColumn, 1));
    EXPECT_EQ(messageLine(), HintRow);
    EXPECT_EQ(device.beeps(), 1);
}

}  // namespace
}  // namespace kavren::test
