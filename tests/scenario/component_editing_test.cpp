#include <string>
#include <vector>

#include "component_fixture.h"

namespace kavren::test {
namespace {

using ComponentRows = ComponentEditing;

const std::vector<std::string> NewHeader = {"KAVREN89.2", "", "", "", "0.0"};
const std::vector<std::string> DemoHeader = {"KAVREN89.2", "Project", "Assessment", "kUSD", "0.5"};

std::vector<std::string> withComponents(std::vector<std::string> lines,
                                        const std::vector<FileComponent>& components) {
    for (const FileComponent& c : components) {
        lines.insert(lines.end(), {c.name, c.minimum, c.mode, c.maximum});
    }
    return lines;
}

TEST_F(ComponentRows, ANameTypedIntoAnEmptyRowCreatesAComponentOfZeros) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    device.type("Steel");
    enter();
    const std::size_t created = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    const Screen& s = shownAt(created);
    EXPECT_EQ(screenText(s, 7, 7), rowFrameText(1, {"Steel", "0", "0", "0"}));
    EXPECT_EQ(attributePicture(s, 7, 7), rowFrameColours());
    EXPECT_EQ(cursorOf(s), fieldPlace(MinColumn, 0));
    EXPECT_EQ(rowText(s, 23), HintRow);
    EXPECT_EQ(device.beeps(), 0);
    EXPECT_EQ(contentOf("NEW.DAT"),
              dataFile(withComponents(NewHeader, {{"Steel", "0", "0", "0"}})));
}

TEST_F(ComponentRows, ANewNameReplacesTheOldOneAndKeepsTheValues) {
    openWith({{"Steel", "1", "2", "3"}});
    device.type("Iron");
    down();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("DEMO.DAT"),
              dataFile(withComponents(DemoHeader, {{"Iron", "1", "2", "3"}})));
}

TEST_F(ComponentRows, ABlankOverANameDeletesTheComponentAndBlanksItsRow) {
    const std::vector<FileComponent> file = {
        {"A", "1", "2", "3"}, {"Bee with a long name", "-1.5e3", "0", "+7"}, {"C", "4", "5", "6"}};
    openWith(file);
    down();
    device.type(" ");
    down();
    const std::size_t deleted = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    const Screen& s = shownAt(deleted);
    EXPECT_EQ(screenText(s, 9, 9), rowFrameText(2));
    EXPECT_EQ(attributePicture(s, 9, 9), rowFrameColours());
    EXPECT_EQ(cursorOf(s), fieldPlace(NameColumn, 2));
    EXPECT_EQ(contentOf("DEMO.DAT"), dataFile(withComponents(DemoHeader, {file[0], file[2]})));
}

TEST_F(ComponentRows, EnterAfterDeletingFindsTheRowEmpty) {
    openWith({{"A", "1", "2", "3"}});
    device.type(" ");
    enter();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(device.beeps(), 1);
    EXPECT_EQ(contentOf("DEMO.DAT"), dataFile(DemoHeader));
}

TEST_F(ComponentRows, NeedComponentNameKeepsTheCursorOnTheNameOfAnEmptyRow) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    enter();
    const std::size_t refused = mark();
    down();  // moves on without a message
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(cursorOf(shownAt(refused)), fieldPlace(NameColumn, 0));
    EXPECT_EQ(rowText(shownAt(refused), 23), messageRow("Need component name"));
    EXPECT_EQ(cursor(), fieldPlace(NameColumn, 1));
    EXPECT_EQ(device.beeps(), 1);
    EXPECT_EQ(messageLine(), messageRow("Need component name"));  // until typing begins
}

TEST_F(ComponentRows, ABlankIntoAnEmptyRowCreatesAComponentNamedByIt) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    device.type(" ");
    enter();
    const std::size_t created = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(cursorOf(shownAt(created)), fieldPlace(MinColumn, 0));
    EXPECT_EQ(contentOf("NEW.DAT"), dataFile(withComponents(NewHeader, {{" ", "0", "0", "0"}})));
}

TEST_F(ComponentRows, ErasingAllThatWasTypedLeavesTheNameAsItWas) {
    openWith({{"Steel", "1", "2", "3"}});
    device.type("ab");
    press(KeyCode::BackSpace);
    press(KeyCode::BackSpace);
    down();
    const std::size_t moved = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    // The field shows blanks until the page is listed again.
    EXPECT_EQ(textAt(shownAt(moved), 5, 7, 36), std::string(36, ' '));
    EXPECT_EQ(contentOf("DEMO.DAT"),
              dataFile(withComponents(DemoHeader, {{"Steel", "1", "2", "3"}})));
}

TEST_F(ComponentRows, ThirtyFiveCharactersEndTheNameAndGoOnToMin) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    const std::string name = "A name of exactly thirty-five chars";
    ASSERT_EQ(name.size(), 35u);
    device.type(name);
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(cursor(), fieldPlace(MinColumn, 0));
    EXPECT_EQ(shown(7, 7), rowFrameText(1, {name, "0", "0", "0"}));
}

// The limit on both signs: Max. with 1.1e18, Min. with -1.1e18. The rejected text stays in the
// field and an ending key tries it again; the limit itself is accepted.
TEST_F(ComponentRows, AValueBeyondTheLimitStaysAndIsEditedAgainUntilWithinIt) {
    struct Case {
        const char* sign;
        int presses;  // Enter presses from the name field to the value field
        int column;
        std::vector<std::string> saved;
    };
    const Case cases[] = {
        {"", 3, MaxColumn, {"Steel", "-5", "0", "1e18"}},
        {"-", 1, MinColumn, {"Steel", "-1e18", "0", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        std::filesystem::remove("DEMO.DAT");
        device.screensAtRead.clear();
        const int beepsBefore = device.beeps();
        openWith({{"Steel", "-5", "0", "5"}});
        for (int k = 0; k < c.presses; ++k) {
            enter();
        }
        device.type(std::string(c.sign) + "1.1e18");
        enter();
        const std::size_t refused = mark();
        escape();  // the same text again: refused again
        const std::size_t again = mark();
        device.type(std::string(c.sign) + "1e18");
        const std::size_t typedLimit = mark();
        escape();
        const std::size_t menu = mark();
        device.type("x");
        EXPECT_EQ(run(), 0);
        const std::string rejected = std::string(c.sign) + "1.1e18";
        for (std::size_t at : {refused, again}) {
            EXPECT_EQ(cursorOf(shownAt(at)), fieldPlace(c.column, 0));
            EXPECT_EQ(rowText(shownAt(at), 23), messageRow("Too big - limit is 1.0e18"));
            EXPECT_EQ(textAt(shownAt(at), c.column, 7, rejected.size()), rejected);
        }
        EXPECT_EQ(rowText(shownAt(typedLimit), 23), HintRow);
        EXPECT_EQ(screenText(shownAt(menu), 3, 23), LeaveMenuText);
        EXPECT_EQ(device.beeps() - beepsBefore, 2);
        const FileComponent saved{c.saved[0], c.saved[1], c.saved[2], c.saved[3]};
        EXPECT_EQ(contentOf("DEMO.DAT"), dataFile(withComponents(DemoHeader, {saved})));
    }
}

// Min. 5 and Mode 3 are typed without a word; only leaving the value fields checks them.
TEST_F(ComponentRows, TheOrderIsCheckedOnlyWhenTheValueFieldsAreLeft) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    device.type("Steel");
    enter();
    device.type("5");
    enter();
    device.type("3");
    enter();
    const std::size_t inMax = mark();
    device.type("4");
    pressScan(ScanCode::Down);
    const std::size_t refused = mark();
    device.type("1");
    enter();
    enter();
    const std::size_t backInMax = mark();
    pressScan(ScanCode::Down);
    const std::size_t left = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(cursorOf(shownAt(inMax)), fieldPlace(MaxColumn, 0));
    EXPECT_EQ(rowText(shownAt(inMax), 23), HintRow);
    EXPECT_EQ(cursorOf(shownAt(refused)), fieldPlace(MinColumn, 0));
    EXPECT_EQ(rowText(shownAt(refused), 23), messageRow("Parameters can't decrease"));
    EXPECT_EQ(textAt(shownAt(refused), 44, 7, 34), "5         \xdb 3         \xdb 4         ");
    EXPECT_EQ(cursorOf(shownAt(backInMax)), fieldPlace(MaxColumn, 0));
    EXPECT_EQ(cursorOf(shownAt(left)), fieldPlace(NameColumn, 1));
    EXPECT_EQ(device.beeps(), 1);
    EXPECT_EQ(contentOf("NEW.DAT"),
              dataFile(withComponents(NewHeader, {{"Steel", "1", "3", "4"}})));
}

TEST_F(ComponentRows, EqualValuesInDifferentTextsAreInOrder) {
    openWith({{"Point", "2", "2", "2"}});
    enter();
    device.type("1");
    enter();
    device.type("1.0");
    enter();
    device.type("1E0");
    enter();  // Right in Max.: leaves the row downwards
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(device.beeps(), 0);
    EXPECT_EQ(contentOf("DEMO.DAT"),
              dataFile(withComponents(DemoHeader, {{"Point", "1", "1.0", "1E0"}})));
}

// A value typed as .5 is stored tidied, but the row shows it as typed until it is listed again.
TEST_F(ComponentRows, AValueIsStoredTidiedAndShownAsTyped) {
    openWith({{"Steel", "0", "1", "2"}});
    enter();
    device.type(".5");
    enter();
    const std::size_t typed = mark();
    pressScan(ScanCode::PageDown);
    pressScan(ScanCode::PageUp);
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(textAt(shownAt(typed), 44, 7, 10), ".5        ");
    EXPECT_EQ(shown(7, 7), rowFrameText(1, {"Steel", "0.5", "1", "2"}));
}

TEST_F(ComponentRows, RightInMaxOfAPagesLastRowGoesToTheNextPage) {
    std::vector<FileComponent> file;
    for (int slot = 1; slot <= 9; ++slot) {
        file.push_back({std::string(1, 'C') + std::to_string(slot), "1", "2", "3"});
    }
    openWith(file);
    walkTo(8);
    for (int k = 0; k < 4; ++k) {
        enter();  // Min., Mode, Max., and on
    }
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(cursor(), fieldPlace(NameColumn, 0));
    EXPECT_EQ(shown(7, 7), rowFrameText(9, file[8]));
    EXPECT_EQ(shown(9, 9), rowFrameText(10));
}

TEST_F(ComponentRows, CtrlGAfterANameTypedIntoAnEmptyRowShowsTheNewComponent) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    down();
    device.type("Fresh");
    graph();
    EXPECT_EQ(run(), std::nullopt);
    ASSERT_TRUE(device.graphicsShown());
    ASSERT_EQ(device.lastTexts().size(), 5u);
    EXPECT_EQ(device.lastTexts()[3].text, "2: Fresh");
    EXPECT_EQ(device.lastTexts()[1].text, "0.00000");
    EXPECT_EQ(device.lastTexts()[1].x, 160);
}

// Whole runs: the components typed on two pages, with gaps between them, are saved without
// the gaps.
const std::vector<FileComponent> Typed = {
    {"Alpha", "1", "2", "3"}, {"Gamma", "-1", "0", "1.5"}, {"Kappa", "0", "0", "0"}};

class EditingRun : public ComponentEditing {
  protected:
    // A new assessment: the project name on the header page, then rows 1, 3 and 10.
    void typeNewAssessment() {
        openNew("bridge.dat");
        device.type("Bridge");
        pressScan(ScanCode::PageDown);
        for (const FileComponent* c : {&Typed[0], &Typed[1]}) {
            device.type(c->name);
            enter();
            device.type(c->minimum);
            enter();
            device.type(c->mode);
            enter();
            device.type(c->maximum);
            enter();  // on to the next row
            if (c == &Typed[0]) {
                down();  // row 2 stays empty
            }
        }
        pressScan(ScanCode::PageDown);  // row 9
        down();
        device.type(Typed[2].name);
        down();
    }
    const std::vector<std::string> header = {"KAVREN89.2", "Bridge", "", "", "0.0"};
};

TEST_F(EditingRun, ANewFileWithComponentsOnTwoPagesIsSavedWithTheGapsClosed) {
    typeNewAssessment();
    const std::size_t pageTwo = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    const std::vector<FileComponent> bySlot = {Typed[0], {}, Typed[1], {}, {},
                                               {},       {}, {},       {}, Typed[2]};
    EXPECT_EQ(screenText(shownAt(pageTwo), 3, 23), componentPageText("", 9, bySlot));
    EXPECT_EQ(contentOf("BRIDGE.DAT"), dataFile(withComponents(header, Typed)));
    EXPECT_EQ(device.beeps(), 0);
    EXPECT_EQ(shown(1, 24), std::string(23, '\n'));  // cleared on leaving
}

TEST_F(EditingRun, SSavesAndTheComputationRunsOnTheSavedFile) {
    typeNewAssessment();
    escape();
    device.type("s");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("BRIDGE.DAT"), dataFile(withComponents(header, Typed)));
    const std::string report = contentOf("BRIDGE.KVL");
    for (const FileComponent& c : Typed) {
        EXPECT_NE(report.find(c.name), std::string::npos) << c.name;
    }
    EXPECT_FALSE(contentOf("BRIDGE.AGG").empty());
}

TEST_F(EditingRun, EInTheLeaveMenuReturnsToTheHeaderPageWithEverythingKept) {
    typeNewAssessment();
    escape();
    device.type("e");
    const std::size_t header = mark();
    pressScan(ScanCode::PageDown);
    const std::size_t pageOne = mark();
    pressScan(ScanCode::PageDown);
    const std::size_t pageTwo = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(screenText(shownAt(header), 1, 24),
              headerPageText("BRIDGE.DAT", "Bridge", "", "", "0.0"));
    EXPECT_EQ(cursorOf(shownAt(header)), ProjectNamePlace);
    const std::vector<FileComponent> bySlot = {Typed[0], {}, Typed[1], {}, {},
                                               {},       {}, {},       {}, Typed[2]};
    EXPECT_EQ(screenText(shownAt(pageOne), 3, 23), componentPageText("", 1, bySlot));
    EXPECT_EQ(screenText(shownAt(pageTwo), 3, 23), componentPageText("", 9, bySlot));
    EXPECT_EQ(contentOf("BRIDGE.DAT"), dataFile(withComponents(this->header, Typed)));
}

}  // namespace
}  // namespace kavren::test
