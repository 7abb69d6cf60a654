// What the terminal device decides from the terminal's answers: which replies are taken
// out of the input, the form of the picture, the cell size and the sixel image's size.
#include "console/terminal_graphics.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavren {
namespace {

std::vector<TerminalKey> plain(std::string_view text) {
    std::vector<TerminalKey> units;
    for (char c : text) {
        units.push_back(TerminalKey{false, static_cast<unsigned char>(c)});
    }
    return units;
}

struct FilterCase {
    const char* name;
    std::vector<TerminalKey> input;
    std::vector<TerminalKey> passed;  // what reaches the program, in order
    TerminalReplies replies;
};

std::vector<TerminalKey> operator+(std::vector<TerminalKey> a, const std::vector<TerminalKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TerminalReplyFilter, TakesRepliesOutAndPassesEverythingElseInOrder) {
    const std::vector<TerminalKey> up = {TerminalKey{true, KEY_UP}};
    const FilterCase cases[] = {
        {"a VT340's attributes", plain("\x1b[?63;1;2;4;6;9;15;22c"), {}, {true, true, 0, 0}},
        {"tmux's attributes", plain("\x1b[?1;2c"), {}, {true, false, 0, 0}},
        {"4 only as the class is no sixel", plain("\x1b[?4c"), {}, {true, false, 0, 0}},
        {"attribute 4 among others", plain("\x1b[?62;22;4c"), {}, {true, true, 0, 0}},
        {"cell size then attributes", plain("\x1b[6;20;10t\x1b[?62;4c"), {}, {true, true, 10, 20}},
        {"keys around the replies",
         plain("a\x1b[6;13;6tb\x1b[?1;2cc"),
         plain("abc"),
         {true, false, 6, 13}},
        {"a lone Escape", plain("\x1b"), plain("\x1b"), {}},
        {"Escape then a letter", plain("\x1bx"), plain("\x1bx"), {}},
        {"a sequence that is no reply", plain("\x1b[12~"), plain("\x1b[12~"), {}},
        {"attributes without the question mark", plain("\x1b[62c"), plain("\x1b[62c"), {}},
        {"a window report that is no cell size",
         plain("\x1b[8;25;80t"),
         plain("\x1b[8;25;80t"),
         {}},
        {"a function key breaks a held reply",
         plain("\x1b[?6") + up + plain("2c"),
         plain("\x1b[?6") + up + plain("2c"),
         {}},
        {"two Escapes", plain("\x1b\x1b[?1;2c"), plain("\x1b"), {true, false, 0, 0}},
        {"an overlong sequence",
         plain("\x1b[?" + std::string(100, '1') + "c"),
         plain("\x1b[?" + std::string(100, '1') + "c"),
         {}},
    };
    for (const FilterCase& c : cases) {
        TerminalReplyFilter filter;
        std::vector<TerminalKey> passed;
        for (const TerminalKey& unit : c.input) {
            const std::vector<TerminalKey> out = filter.take(unit);
            passed.insert(passed.end(), out.begin(), out.end());
        }
        const std::vector<TerminalKey> rest = filter.release();
        passed.insert(passed.end(), rest.begin(), rest.end());
        EXPECT_FALSE(filter.holding()) << c.name;
        EXPECT_EQ(passed, c.passed) << c.name;
        EXPECT_EQ(filter.replies().attributesAnswered, c.replies.attributesAnswered) << c.name;
        EXPECT_EQ(filter.replies().sixel, c.replies.sixel) << c.name;
        EXPECT_EQ(filter.replies().cellWidth, c.replies.cellWidth) << c.name;
        EXPECT_EQ(filter.replies().cellHeight, c.replies.cellHeight) << c.name;
    }
}

TEST(TerminalReplyFilter, HoldsWhatMayStillBeAReply) {
    TerminalReplyFilter filter;
    EXPECT_TRUE(filter.take(TerminalKey{false, 0x1b}).empty());
    EXPECT_TRUE(filter.take(TerminalKey{false, '['}).empty());
    EXPECT_TRUE(filter.holding());
    EXPECT_EQ(filter.release(), plain("\x1b["));
    EXPECT_FALSE(filter.holding());
}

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
}  // namespace kavren
