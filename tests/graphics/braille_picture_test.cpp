// The braille form of the graphics screen: a small triangle with its dashed apex line and
// two labels, checked cell by cell against the screen written out by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "graphics/braille_picture.h"
#include "graphics/graphics_screen.h"
#include "graphics/prepare_graphics.h"

namespace kavren::test {
namespace {

// The 25 rows of a braille text, each padded to 80 cells (as UTF-8 strings per cell).
std::vector<std::vector<std::string>> cellsOf(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        for (std::size_t i = 0; i < line.size();) {
            const unsigned char lead = static_cast<unsigned char>(line[i]);
            const std::size_t length = lead < 0x80 ? 1 : (lead < 0xE0 ? 2 : 3);
            cells.push_back(line.substr(i, length));
            i += length;
        }
        rows.push_back(cells);
    }
    return rows;
}

// A triangle on an axis, 64 x 32 pixels at the top-left: sides at 45 degrees from (8, 31)
// up to the apex (24, 15) and down to (40, 31), the dashed line from the apex to the
// axis, "0" centred under the left corner and "10" centred, bottom-justified, under the
// right one.
GraphicsScreen smallTriangle() {
    GraphicsScreen screen;
    EXPECT_TRUE(prepareGraphics(screen));
    EXPECT_TRUE(screen.open(CgaMode2));
    screen.line(0, 31, 63, 31);
    screen.line(8, 31, 24, 15);
    screen.line(24, 15, 40, 31);
    screen.setLineStyle(LineStyle::Dashed);
    screen.line(24, 15, 24, 31);
    screen.setTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    screen.textAt(8, 34, "0");
    screen.setTextJustify(HorizontalJustify::Centre, VerticalJustify::Bottom);
    screen.textAt(40, 47, "10");
    return screen;
}

// Worked out dot by dot: a cell is 4 x 8 pixels, a dot 2 x 2 pixels. The apex's pixel row
// 15 is the last dot row of cell row 1; the dashes (pixel rows 15-19, 23-27, 31) leave dot
// rows 10 and 14 of the apex column empty; the labels' own pixels (rows 34 to 47) leave no
// dots, only their characters: "0" in the cell of (8, 34), "10" centred on the cell of
// (40, 47).
const std::vector<std::string> ExpectedSmallTriangle = {
    "", "      ⡀", "    ⡠⠊⡛⢦⡀", "⣀⣀⣠⣊⣀⣀⣃⣀⣙⣦⣀⣀⣀⣀⣀⣀", "  0", "         10",
};

TEST(BraillePicture, SmallTriangleCellByCell) {
    const GraphicsScreen screen = smallTriangle();
    const BraillePicture picture = braillePicture(screen.framebuffer(), screen.texts());
    const auto actual = cellsOf(brailleText(picture));
    ASSERT_EQ(actual.size(), 25u);
    for (int row = 0; row < 25; ++row) {
        std::vector<std::string> expected;
        if (row < static_cast<int>(ExpectedSmallTriangle.size())) {
            expected = cellsOf(ExpectedSmallTriangle[static_cast<std::size_t>(row)] + "\n").at(0);
        }
        expected.resize(80, " ");
        ASSERT_EQ(actual[static_cast<std::size_t>(row)].size(), 80u) << "row " << row;
        for (int column = 0; column < 80; ++column) {
            EXPECT_EQ(actual[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                      expected[static_cast<std::size_t>(column)])
                << "row " << row << ", column " << column;
        }
    }
}

TEST(BraillePicture, CellsKeepTheirKindAndColour) {
    const GraphicsScreen screen = smallTriangle();
    const BraillePicture picture = braillePicture(screen.framebuffer(), screen.texts());
    EXPECT_EQ(picture.at(6, 2), (BrailleCell{0x5B, false, ' ', 3}));
    EXPECT_EQ(picture.at(2, 4), (BrailleCell{0, true, '0', 3}));
    EXPECT_EQ(picture.at(9, 5), (BrailleCell{0, true, '1', 3}));
    EXPECT_EQ(picture.at(1, 4), BrailleCell{}) << "under the label's glyph: no dots";
    EXPECT_EQ(picture.at(79, 24), BrailleCell{});
    EXPECT_EQ(brailleCharacter(0x5B), U'\u285B');
}

TEST(BraillePicture, ThinLinesAreNeverLost) {
    // Every single pixel, wherever it falls in its 2 x 2 block, sets its dot.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 8; ++y) {
            Framebuffer framebuffer;
            framebuffer.set(40 + x, 80 + y, 1);
            const BraillePicture picture = braillePicture(framebuffer, {});
            const int dotRow = y / 2;
            const int dotColumn = x / 2;
            const std::uint8_t bits[4][2] = {
                {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
            EXPECT_EQ(picture.at(10, 10).dots, bits[dotRow][dotColumn])
                << "pixel (" << x << ", " << y << ") of the cell";
            EXPECT_EQ(picture.at(10, 10).colour, 1);
        }
    }
}

struct TextPlacement {
    const char* name;
    DrawnText text;
    int column;  // where the text's first character lands (may be off the screen)
    int row;
};

TEST(BraillePicture, TextsStandAtTheirPointsCell) {
    const TextJustify leftTop{HorizontalJustify::Left, VerticalJustify::Top};
    const TextJustify centreTop{HorizontalJustify::Centre, VerticalJustify::Top};
    const TextJustify leftBottom{HorizontalJustify::Left, VerticalJustify::Bottom};
    const TextPlacement cases[] = {
        {"caption", {"1: Pump", 0, 0, leftTop, 3}, 0, 0},
        {"prompt", {"Any key to continue ...", 60, 199, leftBottom, 3}, 15, 24},
        {"centred label, odd length", {"   12.5", 45, 160, centreTop, 3}, 11 - 3, 20},
        {"centred label, even length", {"ab", 160, 175, centreTop, 3}, 40 - 1, 21},
        {"centred at the left edge", {"  xyz", 0, 10, centreTop, 3}, -2, 1},
        {"running off the right edge", {"right edge", 316, 100, leftTop, 3}, 79, 12},
    };
    for (const TextPlacement& c : cases) {
        const DrawnText texts[] = {c.text};
        const BraillePicture picture = braillePicture(Framebuffer{}, texts);
        for (std::size_t i = 0; i < c.text.text.size(); ++i) {
            const int column = c.column + static_cast<int>(i);
            if (column < 0 || column >= 80) {
                continue;
            }
            // Leading and trailing blanks leave their cells alone; the others are written.
            const char character = c.text.text[i];
            const bool outerBlank =
                i < c.text.text.find_first_not_of(' ') || i > c.text.text.find_last_not_of(' ');
            const BrailleCell expected =
                outerBlank ? BrailleCell{}
                           : BrailleCell{0, true, static_cast<std::uint8_t>(character), 3};
            EXPECT_EQ(picture.at(column, c.row), expected) << c.name << ", character " << i;
        }
    }
}

TEST(BraillePicture, TextWinsOverDotsButItsBlanksDoNot) {
    Framebuffer framebuffer;
    for (int x = 0; x < Framebuffer::Width; ++x) {
        framebuffer.set(x, 83, 2);  // a line through cell row 10
    }
    const TextJustify leftTop{HorizontalJustify::Left, VerticalJustify::Top};
    const DrawnText texts[] = {{" A ", 40, 81, leftTop, 3}};
    const BraillePicture picture = braillePicture(framebuffer, texts);
    EXPECT_EQ(picture.at(10, 10).dots, 0x02 | 0x10) << "the blank leaves the line";
    EXPECT_EQ(picture.at(11, 10), (BrailleCell{0, true, 'A', 3}));
    EXPECT_EQ(picture.at(12, 10).dots, 0x02 | 0x10);
    EXPECT_EQ(picture.at(12, 10).colour, 2);
}

TEST(BraillePicture, TextsOffTheScreenAndOddBytesAreSafe) {
    const TextJustify leftTop{HorizontalJustify::Left, VerticalJustify::Top};
    const DrawnText texts[] = {{"below", 10, 200, leftTop, 3},
                               {"above", 10, -1, leftTop, 3},
                               {"far", -2'000'000'000, 2'000'000'000, leftTop, 3},
                               {"\x01\xff", 0, 0, leftTop, 3}};
    const BraillePicture picture = braillePicture(Framebuffer{}, texts);
    const std::string text = brailleText(picture);
    EXPECT_EQ(text.substr(0, 3), "??\x20");
    EXPECT_EQ(text.find("below"), std::string::npos);
    EXPECT_EQ(text.find("above"), std::string::npos);
}

}  // namespace
}  // namespace kavren::test
