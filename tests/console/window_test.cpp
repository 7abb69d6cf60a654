#include <ostream>
#include <string>

#include "console_fixture.h"

namespace kavren::test {
namespace {

TEST_F(ConsoleTest, SetWindowMovesTheCursorToItsTopLeft) {
    console.moveCursor(30, 20);
    console.setWindow(16, 5, 63, 13);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(screen().cursorColumn, 16);
    EXPECT_EQ(screen().cursorRow, 5);
    console.write("K");
    EXPECT_EQ(screen().at(16, 5).character, 'K');
}

struct Rectangle {
    int left, top, right, bottom;
    friend std::ostream& operator<<(std::ostream& out, const Rectangle& r) {
        return out << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    }
};

class ImpossibleWindowTest : public ConsoleTest, public ::testing::WithParamInterface<Rectangle> {};

TEST_P(ImpossibleWindowTest, IsIgnored) {
    console.setWindow(11, 5, 20, 8);
    console.moveCursor(3, 2);
    const Rectangle& r = GetParam();
    console.setWindow(r.left, r.top, r.right, r.bottom);
    // Window and cursor stay as they were.
    EXPECT_EQ(screen().cursorColumn, 13);
    EXPECT_EQ(screen().cursorRow, 6);
    console.moveCursor(10, 4);
    EXPECT_EQ(screen().cursorColumn, 20);
    EXPECT_EQ(screen().cursorRow, 8);
    console.moveCursor(11, 4);
    EXPECT_EQ(screen().cursorColumn, 20);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, ImpossibleWindowTest,
                         ::testing::Values(Rectangle{0, 1, 80, 25}, Rectangle{1, 0, 80, 25},
                                           Rectangle{1, 1, 81, 25}, Rectangle{1, 1, 80, 26},
                                           Rectangle{30, 1, 29, 25}, Rectangle{1, 10, 80, 9},
                                           Rectangle{-5, -5, 10, 10}));

TEST_F(ConsoleTest, OneCellWindowIsPossible) {
    console.moveCursor(80, 24);
    console.write("x");  // fills row 24 up to its last column: no scroll yet
    console.setWindow(80, 25, 80, 25);
    console.clearToLineEnd();
    EXPECT_EQ(screen().at(80, 24).character, 'x');
    // Every character written fills the window's last cell, so the window scrolls at once.
    console.write("a");
    EXPECT_EQ(screen().at(80, 25).character, ' ');
    EXPECT_EQ(screen().at(80, 24).character, 'x');
    EXPECT_EQ(screen().cursorColumn, 80);
    EXPECT_EQ(screen().cursorRow, 25);
}

TEST_F(ConsoleTest, MoveCursorOutsideTheWindowIsIgnored) {
    console.setWindow(11, 5, 20, 8);
    console.moveCursor(2, 3);
    for (auto [column, row] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{11, 1}, std::pair{1, 5},
                               std::pair{-1, 2}, std::pair{70, 20}}) {
        console.moveCursor(column, row);
        EXPECT_EQ(console.cursorColumn(), 2) << column << "," << row;
        EXPECT_EQ(console.cursorRow(), 3) << column << "," << row;
    }
    console.moveCursor(10, 4);
    EXPECT_EQ(console.cursorColumn(), 10);
    EXPECT_EQ(console.cursorRow(), 4);
}

TEST_F(ConsoleTest, ClearWindowPaintsOnlyTheWindowInTheCurrentColours) {
    console.write(std::string(80 * 25, '.'));
    console.setWindow(16, 5, 63, 13);
    console.setBackground(7);
    console.setLetterColour(0);
    console.moveCursor(5, 5);
    console.clearWindow();
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 1);
    // The dots filled the screen and scrolled it once: the last row is blank.
    const std::string dots(80, '.');
    EXPECT_EQ(screenText(screen()),
              rowsOf({{4, dots},
                      {9, std::string(15, '.') + std::string(48, ' ') + std::string(17, '.')},
                      {11, dots},
                      {1, ""}}));
    const std::string startUp(80, '-');
    EXPECT_EQ(attributePicture(screen()),
              rowsOf({{4, startUp},
                      {9, std::string(15, '-') + std::string(48, '#') + std::string(17, '-')},
                      {12, startUp}}));
}

TEST_F(ConsoleTest, ClearToLineEndStopsAtTheWindowEdgeAndKeepsTheCursor) {
    console.write(std::string(80 * 3, '.'));
    console.setWindow(11, 1, 20, 3);
    console.moveCursor(4, 2);
    console.setBackground(7);
    console.clearToLineEnd();
    const std::string dots(80, '.');
    EXPECT_EQ(screenText(screen()),
              rowsOf({{1, dots},
                      {1, std::string(13, '.') + std::string(7, ' ') + std::string(60, '.')},
                      {1, dots},
                      {22, ""}}));
    // Light grey on light grey ('?') from the cursor to the window's edge.
    const std::string startUp(80, '-');
    EXPECT_EQ(attributePicture(screen()),
              rowsOf({{1, startUp},
                      {1, std::string(13, '-') + std::string(7, '?') + std::string(60, '-')},
                      {23, startUp}}));
    EXPECT_TRUE(allAttributes(screen(), 14, 2, 20, 2, 0x77));
    EXPECT_EQ(console.cursorColumn(), 4);
    EXPECT_EQ(console.cursorRow(), 2);
}

TEST_F(ConsoleTest, RestoreTextScreenClearsWithStartUpColoursAndWholeWindow) {
    console.setWindow(11, 5, 20, 8);
    console.setLetterColour(31);
    console.setBackground(4);
    console.write("text");
    console.restoreTextScreen();
    EXPECT_EQ(screenText(screen()), rowsOf({{25, ""}}));
    EXPECT_EQ(attributePicture(screen()), rowsOf({{25, std::string(80, '-')}}));
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 1);
    console.moveCursor(80, 25);
    EXPECT_EQ(screen().cursorColumn, 80);
    EXPECT_EQ(screen().cursorRow, 25);
    console.write("x");
    EXPECT_EQ(attributeAt(screen(), 80, 25), 0x07);
}

struct ColourCase {
    int letter;
    int background;
    std::uint8_t attribute;
    friend std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
        return out << c.letter << " on " << c.background;
    }
};

class ColourTest : public ConsoleTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, WrittenCellsCarryTheAttribute) {
    const ColourCase& c = GetParam();
    console.setLetterColour(c.letter);
    console.setBackground(c.background);
    console.write("x");
    EXPECT_EQ(attributeAt(screen(), 1, 1), c.attribute);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourTest,
                         ::testing::Values(ColourCase{15, 0, 0x0F}, ColourCase{0, 7, 0x70},
                                           ColourCase{16, 7, 0xF0}, ColourCase{31, 0, 0x8F},
                                           ColourCase{44, 0, 0x8C}, ColourCase{4, 9, 0x14},
                                           ColourCase{7, 15, 0x77}, ColourCase{14, 8, 0x0E}));

TEST_F(ConsoleTest, LetterAndBackgroundChangeIndependently) {
    console.setLetterColour(16);  // black, blinking
    console.setBackground(3);
    console.write("a");
    console.setBackground(5);  // keeps letters and blink
    console.write("b");
    console.setLetterColour(2);  // ends blinking, keeps background
    console.write("c");
    EXPECT_EQ(attributeAt(screen(), 1, 1), 0xB0);
    EXPECT_EQ(attributeAt(screen(), 2, 1), 0xD0);
    EXPECT_EQ(attributeAt(screen(), 3, 1), 0x52);
}

}  // namespace
}  // namespace kavren::test
