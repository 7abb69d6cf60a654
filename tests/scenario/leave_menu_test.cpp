/*
 * Scripted keys open the menu that Escape brings up over the editing page, then choose E, X, S, Q
 * or a key it refuses. Each test first queues its keys and takes marks between them, and run()
 * then plays the whole script, so the expectations have to follow it. A mark gives back, through
 * shownAt(), the screen as it stood at that point of the script. The results are judged by screen
 * text, colours, cursor, beeps and the bytes and names of the files left in the current directory.
 */
#include <string>

#include "editing_fixture.h"

namespace kavren::test {
namespace {

using LeaveMenu = Editing;

// Reads from the test sources through KAVREN_TESTS_DIR, because the current directory holds only
// what a test itself writes.
std::string golden(const std::string& name) {
    return readBytes(std::string(KAVREN_TESTS_DIR) + "/compute/data/" + name);
}

// `from` must not be empty: an empty text is found again at every position, and the loop would not
// end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again: "ab" with "a" to "aa" gives "aab".
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Five header lines, then two components of four lines each. The spellings "5.0" and "1E1" show
// whether a save keeps numbers as they were written.
const std::string Demo = dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Steel",
                                   "10", "12", "20", "Labour", "-5", "5.0", "1E1"});

TEST_F(LeaveMenu, EscapeShowsTheMenuInTheEditingAreaWithTheFrameKept) {
    openNew("new.dat");
    escape();
    // No exit code: the script has run out while the menu still waits for a key, so the current
    // screen is the menu.
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(shown(1, 24),
              editingFileRow("NEW.DAT") + "\n\n" + LeaveMenuText + "\n" + ControlsRow);
    // One frame row, 22 rows of the editing area and one frame row make the 24; the last has no
    // line end.
    EXPECT_EQ(
        colours(1, 24), std::string(80, '#') + "\n" + [] {
            std::string rows;
            for (int r = 2; r <= 23; ++r) {
                rows += std::string(80, '.') + "\n";
            }
            return rows;
        }() + std::string(80, '#'));
    EXPECT_EQ(cursor(), LeaveMenuPlace);
    EXPECT_EQ(device.beeps(), 0);
}

TEST_F(LeaveMenu, EReturnsToAFreshHeaderPageWithEverythingKept) {
    writeFile("DEMO.DAT", Demo);
    openExisting("demo.dat");
    // Escape follows without Enter, so the expected "Road" also shows that an unfinished entry is
    // taken over, in place of "Bridge".
    device.type("Road");
    escape();
    const std::size_t menu = mark();
    device.type("e");
    // Taken before the next Escape, so that it catches the header page and not the menu opened
    // again.
    const std::size_t again = mark();
    escape();
    device.type("E");
    const std::size_t twice = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    for (std::size_t m : {again, twice}) {
        EXPECT_EQ(screenText(shownAt(m), 1, 24),
                  headerPageText("DEMO.DAT", "Road", "Cost 1989", "kUSD", "0.3"));
        EXPECT_EQ(attributePicture(shownAt(m), 1, 24), headerPageColours());
        EXPECT_EQ(cursorOf(shownAt(m)), ProjectNamePlace);
        // The frame is the one drawn at the start.
        EXPECT_EQ(rowText(shownAt(m), 1), rowText(shownAt(menu), 1));
        EXPECT_EQ(rowText(shownAt(m), 24), rowText(shownAt(menu), 24));
    }
    EXPECT_EQ(contentOf("DEMO.DAT"), replaced(Demo, "Bridge", "Road"));
}

TEST_F(LeaveMenu, XSavesANewAssessmentWithItsFiveLinesAndEnds) {
    openNew("bridge.dat");
    device.type("Bridge");
    enter();
    device.type("Cost 1989");
    enter();
    device.type("kUSD");
    enter();
    device.type("0.75");
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(contentOf("BRIDGE.DAT"), "KAVREN89.2\r\nBridge\r\nCost 1989\r\nkUSD\r\n0.75\r\n");
    EXPECT_EQ(filesIn("."), std::set<std::string>{"BRIDGE.DAT"});
    // Everything above the last row is cleared.
    EXPECT_EQ(shown(1, 24), std::string(23, '\n'));
    EXPECT_EQ(cursor(), (Place{1, 1}));
}

TEST_F(LeaveMenu, XLeftAtOnceCreatesTheNewFileWithTheDefaults) {
    openNew("new.dat");
    escape();
    device.type("X");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("NEW.DAT"), "KAVREN89.2\r\n\r\n\r\n\r\n0.0\r\n");
}

TEST_F(LeaveMenu, XSavesAnEditedFileWithItsComponentsInOrder) {
    // Read back with its odd line ends, written with CR LF everywhere.
    writeFile("DEMO.DAT",
              "KAVREN89.2\r\nBridge\rCost 1989\r\nkUSD\r\n0.3\r\nSteel\r\n10\r\n12\r\n20\r\n"
              "Labour\r\n-5\r\n5.0\r\n1E1");
    openExisting("demo.dat");
    // Enter passes over the project name and leaves "Bridge". The title is then typed anew, two
    // Downs go past the unit to the rate, and "1" takes the place of "0.3".
    enter();
    device.type("Cost 2026");
    pressScan(ScanCode::Down);
    pressScan(ScanCode::Down);
    device.type("1");
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("DEMO.DAT"),
              dataFile({"KAVREN89.2", "Bridge", "Cost 2026", "kUSD", "1", "Steel", "10", "12", "20",
                        "Labour", "-5", "5.0", "1E1"}));
    EXPECT_EQ(filesIn("."), std::set<std::string>{"DEMO.DAT"});
}

TEST_F(LeaveMenu, SSavesAndComputesOnTheSavedFile) {
    writeFile("ONE.DAT", golden("ONE.DAT"));
    openExisting("one.dat");
    device.type("River");
    enter();
    device.type("Pumps");
    escape();
    device.type("s");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(outcome.report, "");
    // Only the two names were edited, so the stored files serve as expected results once the names
    // are exchanged; all figures must stay the same.
    EXPECT_EQ(contentOf("ONE.DAT"),
              replaced(replaced(golden("ONE.DAT"), "Basin Water Supply", "River"),
                       "Pumping station", "Pumps"));
    EXPECT_EQ(contentOf("ONE.KVL"),
              replaced(replaced(golden("ONE.KVL"), "Basin Water Supply", "River"),
                       "Pumping station", "Pumps"));
    // Here only the title is exchanged, not the project name.
    EXPECT_EQ(contentOf("ONE.AGG"), replaced(golden("ONE.AGG"), "Pumping station", "Pumps"));
    EXPECT_EQ(row(8).substr(0, 35), "  Output summary file :   ONE.KVL  ");
}

TEST_F(LeaveMenu, QOnANewAssessmentLeavesNoFile) {
    openNew("new.dat");
    device.type("Typed");
    escape();
    device.type("q");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(filesIn(".").empty());
    EXPECT_EQ(shown(1, 24), std::string(23, '\n'));
}

TEST_F(LeaveMenu, QLeavesAnExistingFileByteForByte) {
    // A file that saving would change: lines ended by CR alone, none after the last.
    const std::string bytes = "KAVREN89.2\r\nBridge\rA\rU\r0.3\rSteel\r1\r2\r3";
    writeFile("DEMO.DAT", bytes);
    openExisting("demo.dat");
    // Gives Q an edit to throw away; without one an unchanged file would prove less.
    device.type("Changed");
    escape();
    device.type("Q");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("DEMO.DAT"), bytes);
    EXPECT_EQ(filesIn("."), std::set<std::string>{"DEMO.DAT"});
}

TEST_F(LeaveMenu, AnyOtherKeyShowsBadKeyWithItsCapitalAndTheMenuWaits) {
    openNew("new.dat");
    escape();
    const std::size_t menu = mark();
    device.type("z");
    const std::size_t afterZ = mark();
    device.type("1");
    const std::size_t afterOne = mark();
    device.type("x");
    EXPECT_EQ(run(), 0);

    const Screen& z = shownAt(afterZ);
    EXPECT_EQ(rowText(z, 23), messageRow("Bad key \"Z\""));
    // The message has 11 characters and two blanks on either side, 15 in all, from column 35: 34 +
    // 15 + 31 = 80.
    EXPECT_EQ(attributePicture(z, 23, 23),
              std::string(34, '.') + std::string(15, '*') + std::string(31, '.'));
    EXPECT_EQ(cursorOf(z), LeaveMenuPlace);
    // The menu itself is not redrawn: only the message line changed.
    EXPECT_EQ(screenText(z, 1, 22), screenText(shownAt(menu), 1, 22));
    EXPECT_EQ(rowText(shownAt(afterOne), 23), messageRow("Bad key \"1\""));
    EXPECT_EQ(device.beeps(), 2);
    EXPECT_EQ(contentOf("NEW.DAT"), "KAVREN89.2\r\n\r\n\r\n\r\n0.0\r\n");
}

// An extended key is refused whole: its scan code never counts as a letter (PgDn's is the
// code of Q, Alt-S's of S ...). The message shows its zero code, a blank between the quotes.
TEST_F(LeaveMenu, AnExtendedKeyIsRefusedWholeWithOneBeep) {
    writeFile("DEMO.DAT", Demo);
    openExisting("demo.dat");
    device.type("Changed");
    escape();
    const std::size_t menu = mark();
    pressScan(ScanCode::PageDown);  // 81, the code of Q
    const std::size_t afterPageDown = mark();
    // As letters these would save or go back to the header page, and the later screens and the
    // untouched file would not match.
    pressScan('S');
    pressScan('X');
    pressScan('E');
    const std::size_t afterAll = mark();
    device.type("q");
    EXPECT_EQ(run(), 0);

    const Screen& refused = shownAt(afterPageDown);
    // The length is given because the text holds a zero character, which would otherwise end it
    // after the first quote.
    EXPECT_EQ(textAt(refused, 35, 23, 15), std::string("  Bad key \"\0\"  ", 15));
    // The 36 blanks are the 34 columns before the message and its own two leading ones.
    EXPECT_EQ(screenText(refused, 23, 23), std::string(36, ' ') + "Bad key \" \"");
    EXPECT_EQ(cursorOf(refused), LeaveMenuPlace);
    EXPECT_EQ(screenText(refused, 1, 22), screenText(shownAt(menu), 1, 22));
    EXPECT_EQ(screenText(shownAt(afterAll), 1, 23), screenText(refused, 1, 23));
    // One for PgDn and one for each of the three scan codes after it.
    EXPECT_EQ(device.beeps(), 4);
    EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
}

TEST_F(LeaveMenu, KeysTheScreenWouldActOnShowAsABlank) {
    openNew("new.dat");
    escape();
    const std::size_t menu = mark();
    enter();
    press(10);  // Ctrl-J
    press(KeyCode::BackSpace);
    press(KeyCode::Bell);
    // Marked after all four keys, so a shift caused by any one of them would still show in rows 1
    // to 22.
    const std::size_t refused = mark();
    device.type("q");
    EXPECT_EQ(run(), 0);
    const Screen& after = shownAt(refused);
    EXPECT_EQ(rowText(after, 23), messageRow("Bad key \" \""));
    // Nothing moved or scrolled: the menu is where it was.
    EXPECT_EQ(screenText(after, 1, 22), screenText(shownAt(menu), 1, 22));
    EXPECT_EQ(cursorOf(after), LeaveMenuPlace);
    // Exactly one for each refused key, the Bell key included.
    EXPECT_EQ(device.beeps(), 4);
}

}  // namespace
}  // namespace kavren::test
