// What the terminal device decides from the terminal's answers: the form of the picture,
// the cell size and the sixel image's size.
#include "terminal/terminal_graphics.h"

#include <gtest/gtest.h>

#include <string>

namespace kavren::test {
namespace {

TEST(GraphicsForm, SixelWhereDrawnElseBrailleOnUtf8ElseNone) {
    const TerminalReplies sixel{true, true, 0, 0};
    const TerminalReplies noSixel{true, false, 0, 0};
    const TerminalReplies silent{};
    EXPECT_EQ(chooseGraphicsForm(sixel, true), GraphicsForm::Sixel);
    EXPECT_EQ(chooseGraphicsForm(sixel, false), GraphicsForm::Sixel);
    EXPECT_EQ(chooseGraphicsForm(noSixel, true), GraphicsForm::Braille);
    EXPECT_EQ(chooseGraphicsForm(silent, true), GraphicsForm::Braille);
    EXPECT_EQ(chooseGraphicsForm(noSixel, false), GraphicsForm::None);
    EXPECT_EQ(chooseGraphicsForm(silent, false), GraphicsForm::None);
}

struct CellCase {
    const char* name;
    int pixelWidth, pixelHeight, columns, rows;
    TerminalReplies replies;
    CellSize cell;
};

TEST(CellSize, FromTheWindowElseTheAnswerElseTheDefault) {
    const TerminalReplies answered{true, true, 9, 18};
    const CellCase cases[] = {
        {"window pixels", 480, 325, 80, 25, answered, {6, 13}},
        {"window pixels of a larger window", 1000, 600, 100, 30, {}, {10, 20}},
        {"no window pixels: the answer", 0, 0, 80, 25, answered, {9, 18}},
        {"only one pixel field", 480, 0, 80, 25, answered, {9, 18}},
        {"neither: 8 x 16", 0, 0, 80, 25, {}, {8, 16}},
        {"no cells known", 480, 325, 0, 0, {}, {8, 16}},
        {"fewer pixels than cells", 40, 20, 80, 25, {}, {8, 16}},
        {"absurd answer kept in range", 0, 0, 80, 25, {true, true, 5000, 5000}, {64, 128}},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(cellSize(c.pixelWidth, c.pixelHeight, c.columns, c.rows, c.replies), c.cell)
            << c.name;
    }
}

TEST(SixelImageSize, CoversTheTextScreensCells) {
    EXPECT_EQ(sixelImageSize({8, 16}, 30), (CellSize{640, 400}));
    // On a terminal of exactly 25 rows the image ends with the band that starts at the
    // top of the last row.
    EXPECT_EQ(sixelImageSize({8, 16}, 25), (CellSize{640, 24 * 16 + 6}));
    EXPECT_EQ(sixelImageSize({6, 13}, 25), (CellSize{480, 24 * 13 + 6}));
    EXPECT_EQ(sixelImageSize({2, 4}, 25), (CellSize{160, 24 * 4 + 4}));
}

TEST(SixelScreenBytes, TheImageAtTheTopLeftWithoutScrolling) {
    const std::string bytes = sixelScreenBytes(Framebuffer{}, {640, 390});
    EXPECT_EQ(bytes.substr(0, 9), "\x1b[?80h\x1b[H");
    EXPECT_NE(bytes.find("\x1bP0;1;0q\"1;1;640;390"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 11), "\x1b\\\x1b[?80l\x1b[H");
}

}  // namespace
}  // namespace kavren::test
