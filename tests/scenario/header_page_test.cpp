#include <string>
#include <vector>

#include "editing_fixture.h"

namespace kavren::test {
namespace {

using HeaderPage = Editing;

TEST_F(HeaderPage, ANewAssessmentStartsAtTheProjectNameOfAFreshPage) {
    openNew("new.dat");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(shown(1, 24), headerPageText("NEW.DAT", "", "", "", "0.0"));
    EXPECT_EQ(colours(1, 24), headerPageColours());
    EXPECT_EQ(cursor(), ProjectNamePlace);
    EXPECT_EQ(device.beeps(), 0);
    EXPECT_TRUE(filesIn(".").empty());
}

TEST_F(HeaderPage, AnExistingFileShowsItsTextsAsStored) {
    writeFile("DEMO.DAT", dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "1.0e-1", "Steel",
                                    "1", "2", "3"}));
    openExisting("demo.dat");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(shown(1, 24), headerPageText("DEMO.DAT", "Bridge", "Cost 1989", "kUSD", "1.0e-1"));
    EXPECT_EQ(colours(1, 24), headerPageColours());
}

struct KeyPressName {
    const char* name;
    KeyPress press;
};
constexpr KeyPress plain(std::uint8_t code) {
    return KeyPress{false, code};
}
constexpr KeyPress scan(std::uint8_t code) {
    return KeyPress{true, code};
}

const KeyPressName Forward[] = {
    {"Right arrow", scan(ScanCode::Right)}, {"Tab", plain(KeyCode::Tab)},
    {"Enter", plain(KeyCode::Enter)},       {"Ctrl-D", plain(KeyCode::CtrlD)},
    {"Down arrow", scan(ScanCode::Down)},   {"Ctrl-X", plain(KeyCode::CtrlX)},
};
const KeyPressName Backward[] = {
    {"Up arrow", scan(ScanCode::Up)},
    {"Ctrl-E", plain(KeyCode::CtrlE)},
};
const KeyPressName Staying[] = {
    {"Left arrow", scan(ScanCode::Left)},
    {"Shift-Tab", scan(ScanCode::ShiftTab)},
    {"Ctrl-S", plain(KeyCode::CtrlS)},
    {"Ctrl-G", plain(KeyCode::Bell)},
};
const KeyPressName PageUpKeys[] = {
    {"PgUp", scan(ScanCode::PageUp)},
    {"Ctrl-Q", plain(KeyCode::CtrlQ)},
};

class HeaderWalk : public Editing {
  protected:
    // Starts a new assessment, walks down to field `field` and presses `key` there.
    void pressIn(int field, KeyPress key) {
        openNew("new.dat");
        for (int i = 0; i < field; ++i) {
            pressScan(ScanCode::Down);
        }
        if (key.extended) {
            pressScan(key.code);
        } else {
            press(key.code);
        }
        beepsBefore = device.beeps();
    }
    int beepsBefore = 0;
};

TEST_F(HeaderWalk, EachEndingKeyInEachFieldGoesWhereTheFieldTableSays) {
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        auto expectField = [&](const KeyPressName& key, int expected, const std::string& message) {
            SCOPED_TRACE(key.name);
            pressIn(field, key.press);
            const int beeps = device.beeps();
            EXPECT_EQ(run(), std::nullopt);
            EXPECT_EQ(cursor(), FieldPlaces[expected]);
            EXPECT_EQ(messageLine(), message.empty() ? blankRow() : messageRow(message));
            EXPECT_EQ(device.beeps() - beeps, message.empty() ? 0 : 1);
            // Still the header page, with nothing typed.
            EXPECT_EQ(shown(1, 22),
                      headerPageText("NEW.DAT", "", "", "", "0.0").substr(0, shown(1, 22).size()));
        };
        for (const KeyPressName& key : Forward) {
            expectField(key, std::min(field + 1, 3), "");
        }
        for (const KeyPressName& key : Backward) {
            expectField(key, std::max(field - 1, 0), "");
        }
        for (const KeyPressName& key : Staying) {
            expectField(key, field, "");
        }
        for (const KeyPressName& key : PageUpKeys) {
            expectField(key, field, "No previous page");
        }
    }
}

TEST_F(HeaderWalk, CtrlGChangesNothingOnTheScreen) {
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        device.screensAtRead.clear();
        pressIn(field, plain(KeyCode::Bell));
        EXPECT_EQ(run(), std::nullopt);
        // The screens when Ctrl-G was read and when the key after it was awaited.
        const std::size_t n = device.screensAtRead.size();
        ASSERT_GE(n, 2u);
        EXPECT_EQ(device.screensAtRead[n - 1], device.screensAtRead[n - 2]);
        EXPECT_EQ(device.beeps(), 0);
    }
}

// Escape and PageDown leave the page from any field with what was typed into it. After
// PageDown, PageUp on the first component page brings the page back, drawn afresh and
// starting at the project name.
TEST_F(HeaderWalk, EscapeAndPageDownFromEveryFieldKeepWhatWasTyped) {
    const char* typedTexts[] = {"Bridge", "Cost", "kUSD", "0.25"};
    for (bool pageDown : {false, true}) {
        for (int field = 0; field < 4; ++field) {
            SCOPED_TRACE(testing::Message()
                         << (pageDown ? "PageDown" : "Escape") << " in field " << field);
            std::filesystem::remove("NEW.DAT");
            device.screensAtRead.clear();
            openNew("new.dat");
            for (int i = 0; i < field; ++i) {
                pressScan(ScanCode::Down);
            }
            device.type(typedTexts[field]);
            std::vector<std::string> texts = {"", "", "", "0.0"};
            texts[field] = typedTexts[field];
            std::size_t afterPageDown = 0;
            std::size_t afterPageUp = 0;
            if (pageDown) {
                pressScan(ScanCode::PageDown);
                afterPageDown = device.keysLeft();
                pressScan(ScanCode::PageUp);
                afterPageUp = device.keysLeft();
            }
            escape();
            const std::size_t inMenu = device.keysLeft();
            device.type("x");
            EXPECT_EQ(run(), 0);
            if (pageDown) {
                // The component pages, at the name of row 1.
                const Screen& pages = device.screensAtRead.at(afterPageDown);
                EXPECT_EQ(textAt(pages, 15, 5, 28), "Component Name              ");
                EXPECT_EQ((Place{pages.cursorColumn, pages.cursorRow}), (Place{6, 7}));
                // The page again, drawn afresh with what was typed, at the project name.
                const Screen& again = device.screensAtRead.at(afterPageUp);
                EXPECT_EQ(screenText(again, 1, 24),
                          headerPageText("NEW.DAT", texts[0], texts[1], texts[2], texts[3]));
                EXPECT_EQ(attributePicture(again, 1, 24), headerPageColours());
                EXPECT_EQ((Place{again.cursorColumn, again.cursorRow}), ProjectNamePlace);
            }
            const Screen& menu = device.screensAtRead.at(inMenu);
            EXPECT_EQ(screenText(menu, 3, 23), LeaveMenuText);
            EXPECT_EQ((Place{menu.cursorColumn, menu.cursorRow}), LeaveMenuPlace);
            EXPECT_EQ(contentOf("NEW.DAT"),
                      dataFile({"KAVREN89.2", texts[0], texts[1], texts[2], texts[3]}));
        }
    }
}

TEST_F(HeaderPage, ThirtyFiveCharactersEndTheAssessmentNameAndMakeTheUnitsCurrent) {
    openNew("new.dat");
    pressScan(ScanCode::Down);
    const std::string name(35, 'n');
    device.type(name);
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(cursor(), UnitsPlace);
    EXPECT_EQ(text(20, 10, 36), name + " ");
    EXPECT_EQ(device.beeps(), 0);
}

TEST_F(HeaderPage, SixtyCharactersFillTheProjectNameWithinItsBar) {
    openNew("new.dat");
    const std::string name(60, 'p');
    device.type(name);
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(cursor(), AssessmentNamePlace);
    EXPECT_EQ(text(19, 6, 62), " " + name + " ");
    EXPECT_EQ(colours(6, 6), std::string(18, '.') + std::string(61, '#') + ".");
}

TEST_F(HeaderPage, TwentyCharactersFillTheUnits) {
    openNew("new.dat");
    pressScan(ScanCode::Down);
    pressScan(ScanCode::Down);
    device.type(std::string(20, 'u'));
    const std::size_t filled = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(cursorOf(shownAt(filled)), DependencyPlace);
    EXPECT_EQ(contentOf("NEW.DAT"), dataFile({"KAVREN89.2", "", "", std::string(20, 'u'), "0.0"}));
}

TEST_F(HeaderPage, AnOutOfRangeDependencyKeepsTheUserInTheFieldWhateverTheKey) {
    openNew("new.dat");
    for (int i = 0; i < 3; ++i) {
        pressScan(ScanCode::Down);
    }
    device.type("1.5");
    pressScan(ScanCode::PageDown);
    const std::size_t refused = mark();
    // Escape, Up and PageDown again: each is dropped with the message and its beep.
    escape();
    pressScan(ScanCode::Up);
    press(KeyCode::CtrlZ);
    const std::size_t refusedAgain = mark();
    device.type("0.5");
    pressScan(ScanCode::PageDown);
    const std::size_t onComponentPages = mark();
    pressScan(ScanCode::PageUp);
    EXPECT_EQ(run(), std::nullopt);

    const Screen& first = shownAt(refused);
    EXPECT_EQ(cursorOf(first), DependencyPlace);
    EXPECT_EQ(rowText(first, 23), messageRow("Illegal dependency"));
    EXPECT_EQ(attributePicture(first, 23, 23),
              std::string(30, '.') + std::string(22, '*') + std::string(28, '.'));
    EXPECT_EQ(textAt(first, 31, 18, 10), "1.5       ");

    const Screen& again = shownAt(refusedAgain);
    EXPECT_EQ(cursorOf(again), DependencyPlace);
    EXPECT_EQ(rowText(again, 23), messageRow("Illegal dependency"));
    EXPECT_EQ(screenText(again, 1, 22), screenText(first, 1, 22));  // no leave menu
    EXPECT_EQ(device.beeps(), 1 + 3);

    // Left for the component pages, and back to the header page with PageUp.
    EXPECT_EQ(cursorOf(shownAt(onComponentPages)), (Place{6, 7}));
    EXPECT_EQ(cursor(), ProjectNamePlace);
    EXPECT_EQ(shown(1, 24), headerPageText("NEW.DAT", "", "", "", "0.5"));
}

TEST_F(HeaderPage, AnIllegalNumberKeepsTheUserInTheDependencyField) {
    openNew("new.dat");
    for (int i = 0; i < 3; ++i) {
        pressScan(ScanCode::Down);
    }
    device.type("1,5");
    escape();
    const std::size_t refused = mark();
    // Typing clears the message; a legal number lets the user go.
    device.type("1");
    pressScan(ScanCode::Up);
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(cursorOf(shownAt(refused)), DependencyPlace);
    EXPECT_EQ(rowText(shownAt(refused), 23), messageRow("Illegal real number"));
    EXPECT_EQ(device.beeps(), 1);
    EXPECT_EQ(messageLine(), blankRow());
    EXPECT_EQ(cursor(), UnitsPlace);
}

TEST_F(HeaderPage, APointFiveIsStoredTidiedButShownAsTypedUntilThePageIsDrawnAgain) {
    openNew("new.dat");
    for (int i = 0; i < 3; ++i) {
        pressScan(ScanCode::Down);
    }
    device.type(".5");
    enter();
    const std::size_t typed = mark();
    escape();
    device.type("e");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(cursorOf(shownAt(typed)), DependencyPlace);
    EXPECT_EQ(textAt(shownAt(typed), 30, 18, 11), " .5        ");
    EXPECT_EQ(shown(1, 24), headerPageText("NEW.DAT", "", "", "", "0.5"));
}

TEST_F(HeaderPage, AMessageStaysThroughFieldChangesAndGoesWithTheFirstTypedCharacter) {
    openNew("new.dat");
    pressScan(ScanCode::PageUp);
    enter();
    enter();
    const std::size_t moved = mark();
    device.type("m");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(cursorOf(shownAt(moved)), UnitsPlace);
    EXPECT_EQ(rowText(shownAt(moved), 23), messageRow("No previous page"));
    EXPECT_EQ(messageLine(), blankRow());
}

TEST_F(HeaderPage, AnOverLongNameFromAFileIsShownInFullAndReplacedByTyping) {
    const std::string longName = "An assessment name of sixty characters, longer than its bar.";
    ASSERT_EQ(longName.size(), 60u);
    writeFile("DEMO.DAT", dataFile({"KAVREN89.2", "P", longName, "U", "0.5"}));
    openExisting("demo.dat");
    const std::size_t opened = mark();
    // Passing through keeps it whole ...
    pressScan(ScanCode::Down);
    pressScan(ScanCode::Down);
    escape();
    device.type("e");
    const std::size_t again = mark();
    // ... typing replaces it.
    pressScan(ScanCode::Down);
    device.type("Short");
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    for (std::size_t m : {opened, again}) {
        EXPECT_EQ(textAt(shownAt(m), 20, 10, 60), longName);
        EXPECT_EQ(attributePicture(shownAt(m), 10, 10),
                  std::string(18, '.') + std::string(61, '#') + ".");
    }
    EXPECT_EQ(contentOf("DEMO.DAT"), dataFile({"KAVREN89.2", "P", "Short", "U", "0.5"}));
}

TEST_F(HeaderPage, AnOutOfRangeDependencyFromAFileIsOnlyTestedInItsField) {
    writeFile("DEMO.DAT", dataFile({"KAVREN89.2", "P", "A", "U", "7"}));
    openExisting("demo.dat");
    escape();
    const std::size_t menu = mark();
    device.type("e");
    for (int i = 0; i < 3; ++i) {
        pressScan(ScanCode::Down);
    }
    escape();
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(screenText(shownAt(menu), 3, 23), LeaveMenuText);
    EXPECT_EQ(cursor(), DependencyPlace);
    EXPECT_EQ(messageLine(), messageRow("Illegal dependency"));
    EXPECT_EQ(device.beeps(), 1);
}

}  // namespace
}  // namespace kavren::test
