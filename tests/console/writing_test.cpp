/*
 * Drives a text console through writes, cursor moves and scrolls, and compares the screen it
 * leaves with a full expected picture. The fixture supplies the console, its 80 by 25 screen and a
 * device that counts beeps and keeps what was last shown. Cursor positions count from 1 inside the
 * current window, while the pictures cover the whole screen: window column 1 of setWindow(11, 5,
 * 20, 8) is screen column 11. Several tests depend on filling the last cell of the window
 * scrolling it at once, before the next call.
 */
#include <ostream>
#include <string>

#include "console_fixture.h"

namespace kavren::test {
namespace {

const std::string Blank80(80, ' ');

TEST_F(ConsoleTest, StartsBlankLightGreyOnBlackWithCursorHome) {
    // The screen text leaves out blanks at the end of a row, so the next line looks at one
    // untrimmed row to prove it holds 80 real spaces.
    EXPECT_EQ(screenText(screen()), rowsOf({{25, ""}}));
    EXPECT_EQ(row(25), Blank80);
    EXPECT_EQ(attributePicture(screen()), rowsOf({{25, std::string(80, '-')}}));
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 1);
}

TEST_F(ConsoleTest, WriteAdvancesCursorAndWriteLineEndsTheLine) {
    console.moveCursor(5, 3);
    console.write("abc");
    EXPECT_EQ(at(5, 3, 3), "abc");
    EXPECT_EQ(console.cursorColumn(), 8);
    EXPECT_EQ(console.cursorRow(), 3);
    console.writeLine("de");
    EXPECT_EQ(at(8, 3, 2), "de");
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 4);
    console.writeLine();
    EXPECT_EQ(console.cursorRow(), 5);
}

// The window is 10 columns wide, so five characters from column 8 split as 3 and 2. Window row 2
// is screen row 6, hence the five empty rows above the text.
TEST_F(ConsoleTest, WrapsPastTheLastColumnOfTheWindow) {
    console.setWindow(11, 5, 20, 8);
    console.moveCursor(8, 2);
    console.write("ABCDE");
    // Columns 8 to 10 of the window are screen columns 18 to 20; nothing beyond its edge.
    EXPECT_EQ(screenText(screen()), rowsOf({{5, ""},
                                            {1, std::string(17, ' ') + "ABC"},
                                            {1, std::string(10, ' ') + "DE"},
                                            {18, ""}}));
    EXPECT_EQ(console.cursorColumn(), 3);
    EXPECT_EQ(console.cursorRow(), 3);
}

// The move happens when column 80 is filled, not when the next character arrives: nothing more is
// written before the cursor is checked.
TEST_F(ConsoleTest, FillingARowMovesTheCursorToTheNextRow) {
    console.write(std::string(80, 'x'));
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 2);
    EXPECT_EQ(row(2), Blank80);
}

TEST_F(ConsoleTest, ScrollsOnlyInsideTheWindow) {
    // Fill the screen but its very last cell, which would scroll the whole screen.
    for (int r = 1; r <= 25; ++r) {
        console.moveCursor(1, r);
        // Row 1 gets 'A' and row 25 'Y', so a row that moved can be recognised by its letter.
        console.write(std::string(r < 25 ? 80 : 79, static_cast<char>('A' + r - 1)));
    }
    console.setWindow(11, 5, 20, 8);
    console.setBackground(1);
    console.moveCursor(1, 4);
    // The digits land on window row 4, screen row 8. The tenth one scrolls the window, so rows 5
    // to 8 go from E, F, G, digits to F, G, digits, blank; then "xy" goes on the blank row.
    console.write("0123456789xy");  // fills the bottom row, then goes below it
    // Window rows 6 to 8 moved up by one; the new bottom row is blank in the current colours.
    // Everything outside the window is as it was.
    auto letters = [](char letter, int count) { return std::string(count, letter); };
    EXPECT_EQ(
        screenText(screen()),
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n"
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB\n"
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC\n"
        "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\n"
        "EEEEEEEEEEFFFFFFFFFFEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\n"
        "FFFFFFFFFFGGGGGGGGGGFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"
        "GGGGGGGGGG0123456789GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG\n"
        "HHHHHHHHHHxy        HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH\n" +
            [&] {
                // Rows 9 to 24 hold 'I' to 'X'. Row 25 ends without a line end and has 79 letters,
                // its last cell never having been written.
                std::string rest;
                for (char letter = 'I'; letter <= 'X'; ++letter) {
                    rest += letters(letter, 80) + "\n";
                }
                return rest + letters('Y', 79);
            }());
    // The written digits and the new row in blue ('?'), the rest as it was.
    const std::string startUp(80, '-');
    // Two rows are blue though one was scrolled: the digits took their colour along to row 7, and
    // row 8 was blanked in the new background.
    const std::string blueInWindow = letters('-', 10) + letters('?', 10) + letters('-', 60);
    EXPECT_EQ(attributePicture(screen()), rowsOf({{6, startUp}, {2, blueInWindow}, {17, startUp}}));
    // Checks the exact attribute: background 1 in the high four bits, over the unchanged
    // foreground 7.
    EXPECT_TRUE(allAttributes(screen(), 11, 7, 20, 8, 0x17));
    EXPECT_EQ(console.cursorColumn(), 3);
    EXPECT_EQ(console.cursorRow(), 4);
}

TEST_F(ConsoleTest, FillingTheLastCellScrollsTheWindowAtOnce) {
    console.write("first");
    console.moveCursor(1, 25);
    console.write(std::string(80, 'z'));
    // Past the last column of the last row: the cursor goes below it and the window scrolls.
    EXPECT_EQ(at(1, 1, 5), "     ");
    EXPECT_EQ(row(24), std::string(80, 'z'));
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 25);
    // The scroll has already been done, so this character must not cause a second one: the z row
    // stays on row 24.
    console.write("y");
    EXPECT_EQ(row(24), std::string(80, 'z'));
    EXPECT_EQ(at(1, 25, 2), "y ");
    EXPECT_EQ(console.cursorColumn(), 2);
    EXPECT_EQ(console.cursorRow(), 25);
}

// Two scrolls happen here. The tenth digit scrolls once, then the line end on the bottom row
// scrolls again, which takes "keep" from screen row 7 to 5 and the digits from row 8 to 6.
TEST_F(ConsoleTest, LineEndAfterAFullBottomRowScrollsAsAfterAnyFullRow) {
    // As on every other row, a full row followed by CR LF leaves one empty row after it.
    console.setWindow(11, 5, 20, 8);
    console.moveCursor(1, 3);
    console.write("keep");
    console.moveCursor(1, 4);
    console.writeLine("0123456789");
    EXPECT_EQ(screenText(screen()),
              rowsOf({{4, ""}, {1, "          keep"}, {1, "          0123456789"}, {19, ""}}));
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 1);
}

// Had the scroll been put off until the next character, the move would have cancelled it: "top"
// would still stand on screen row 5 and the digits on row 8.
TEST_F(ConsoleTest, MovingAfterTheLastCellFindsTheWindowScrolled) {
    console.setWindow(11, 5, 20, 8);
    console.write("top");
    console.moveCursor(1, 4);
    console.write("0123456789");
    console.moveCursor(1, 2);
    console.write("x");
    EXPECT_EQ(screenText(screen()),
              rowsOf({{5, ""}, {1, "          x"}, {1, "          0123456789"}, {18, ""}}));
}

// The cursor is already on the new bottom row, so clearing must leave the digits, now on screen
// row 7, alone.
TEST_F(ConsoleTest, ClearToLineEndAfterTheLastCellClearsTheNewRow) {
    console.setWindow(11, 5, 20, 8);
    console.moveCursor(1, 4);
    console.write("0123456789");
    console.clearToLineEnd();
    EXPECT_EQ(screenText(screen()), rowsOf({{6, ""}, {1, "          0123456789"}, {18, ""}}));
}

TEST_F(ConsoleTest, BellBeepsWithoutMovingOrWriting) {
    console.moveCursor(4, 2);
    // The bell escape takes no digits, so the b after it is a character of its own.
    console.write("a\ab");
    EXPECT_EQ(at(4, 2, 3), "ab ");
    EXPECT_EQ(device.beeps(), 1);
    // The screen is shown before the beep, with the text written so far.
    EXPECT_EQ(textAt(device.lastShown(), 4, 2, 2), "a ");
}

TEST_F(ConsoleTest, BackSpaceMovesLeftButNeverPastTheWindowEdge) {
    console.setWindow(11, 5, 20, 8);
    // Two steps back from column 4 lead to column 2, where X replaces b. The c stays because
    // moving back erases nothing.
    console.write("abc\b\bX");
    EXPECT_EQ(screenText(screen()), rowsOf({{4, ""}, {1, "          aXc"}, {20, ""}}));
    // From column 3 five steps back stop at column 1, so Y replaces a instead of landing left of
    // the window or on the row above.
    console.write("\b\b\b\b\bY");
    EXPECT_EQ(screenText(screen()), rowsOf({{4, ""}, {1, "          YXc"}, {20, ""}}));
}

TEST_F(ConsoleTest, CarriageReturnAndLineFeedMoveSeparately) {
    console.setWindow(11, 5, 20, 8);
    console.moveCursor(5, 1);
    console.write("\n");
    EXPECT_EQ(console.cursorColumn(), 5);  // line feed keeps the column
    EXPECT_EQ(console.cursorRow(), 2);
    console.write("\r");
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 2);
}

TEST_F(ConsoleTest, LineFeedOnTheBottomRowScrollsTheWindow) {
    console.setWindow(11, 5, 20, 8);
    console.write("top");
    console.moveCursor(4, 4);
    // The line feed scrolls "bot" up to screen row 7 and keeps the cursor in column 7, just after
    // the t.
    console.write("bot\n");
    // The top row scrolled out of the window.
    EXPECT_EQ(screenText(screen()), rowsOf({{6, ""}, {1, "             bot"}, {18, ""}}));
    EXPECT_EQ(console.cursorColumn(), 7);
    EXPECT_EQ(console.cursorRow(), 4);
}

TEST_F(ConsoleTest, OtherControlCodesAreWrittenAsGlyphs) {
    std::string codes;
    for (int c = 0; c < 32; ++c) {
        // Leaves out bell, backspace, line feed and carriage return, the codes that act instead of
        // showing. The other 28 and the three below make 31, too few to wrap.
        if (c != 7 && c != 8 && c != 10 && c != 13) {
            codes.push_back(static_cast<char>(c));
        }
    }
    codes += "\x7f\xcd\xff";
    console.write(codes);
    EXPECT_EQ(at(1, 1, static_cast<int>(codes.size())), codes);
    EXPECT_EQ(console.cursorColumn(), static_cast<int>(codes.size()) + 1);
    EXPECT_EQ(device.beeps(), 0);
}

struct FieldCase {
    std::uint8_t character;
    int width;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
        // Printed as a number, since the character may be a code that does not print well in a
        // test's failure message.
        return out << int{c.character} << " in " << c.width;
    }
};

class WriteCharacterTest : public ConsoleTest, public ::testing::WithParamInterface<FieldCase> {};

// The brackets show where the field begins and ends. Width 4 gives three blanks and the character;
// width 0 still writes the character, so a field is never shorter than one.
TEST_P(WriteCharacterTest, WritesBlanksThenTheCharacter) {
    const FieldCase& c = GetParam();
    console.write("[");
    console.writeCharacter(c.character, c.width);
    console.write("]");
    EXPECT_EQ(at(1, 1, static_cast<int>(c.expected.size())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, WriteCharacterTest,
                         ::testing::Values(FieldCase{'x', 1, "[x]"}, FieldCase{'x', 4, "[   x]"},
                                           FieldCase{' ', 3, "[   ]"}, FieldCase{'x', 0, "[x]"},
                                           FieldCase{205, 2, "[ \xcd]"}));

TEST_F(ConsoleTest, WriteCharacterFieldWrapsLikeText) {
    console.setWindow(1, 1, 5, 3);
    console.moveCursor(4, 1);
    // Of the three blanks two fill columns 4 and 5 and the third wraps to the next row, which puts
    // the # in column 2.
    console.writeCharacter('#', 4);
    EXPECT_EQ(screenText(screen()), rowsOf({{1, ""}, {1, " #"}, {23, ""}}));
}

TEST_F(ConsoleTest, WriteCharacterBellBeeps) {
    // The two blanks of the field move the cursor to column 3; the bell itself takes no cell.
    console.writeCharacter(7, 3);
    EXPECT_EQ(device.beeps(), 1);
    EXPECT_EQ(console.cursorColumn(), 3);
}

}  // namespace
}  // namespace kavren::test
