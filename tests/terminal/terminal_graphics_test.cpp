// What the terminal device decides from the terminal's answers (or the user's choice): the
// questions, the form of the picture, the cell size and the sixel image's size.
#include "terminal/kitty_form.h"
#include "terminal/picture_form_choice.h"
#include "terminal/sixel_form.h"

#include <gtest/gtest.h>

#include <string>

namespace kavren::test {
namespace {

// The aggregates list attributesAnswered, sixel, cellWidth, cellHeight, then kittyGraphics, which
// is false where left out. A terminal that gave no answer is treated like one that answered
// without sixel, so only UTF-8 decides between braille and no picture.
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

// Kitty needs no UTF-8 either, and wins even where sixel was also answered.
TEST(GraphicsForm, KittyBeforeSixel) {
    const TerminalReplies kitty{true, false, 0, 0, true};
    const TerminalReplies both{true, true, 0, 0, true};
    EXPECT_EQ(chooseGraphicsForm(kitty, true), GraphicsForm::Kitty);
    EXPECT_EQ(chooseGraphicsForm(kitty, false), GraphicsForm::Kitty);
    EXPECT_EQ(chooseGraphicsForm(both, true), GraphicsForm::Kitty);
}

TEST(GraphicsForm, TheUsersChoiceOverTheAnswers) {
    const TerminalReplies both{true, true, 0, 0, true};
    const TerminalReplies silent{};
    // clang-format off
    struct Case { const char* name; GraphicsForm form; bool utf8; TerminalReplies replies; GraphicsForm chosen; };
    // A choice stands even against a silent terminal. Braille is the exception: without UTF-8 it
    // becomes None, and does not fall back to the kitty or sixel form that `both` would allow.
    const Case cases[] = {
        {"sixel on kitty", GraphicsForm::Sixel, true, both, GraphicsForm::Sixel},
        {"kitty on a silent terminal", GraphicsForm::Kitty, false, silent, GraphicsForm::Kitty},
        {"braille", GraphicsForm::Braille, true, both, GraphicsForm::Braille},
        {"braille without UTF-8", GraphicsForm::Braille, false, both, GraphicsForm::None},
        {"none", GraphicsForm::None, true, both, GraphicsForm::None},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(chooseGraphicsForm(c.replies, c.utf8, c.form), c.chosen) << c.name;
    }
}

TEST(GraphicsForm, NamedInAnyCaseElseNothing) {
    EXPECT_EQ(graphicsFormNamed("kitty"), GraphicsForm::Kitty);
    EXPECT_EQ(graphicsFormNamed("Sixel"), GraphicsForm::Sixel);
    EXPECT_EQ(graphicsFormNamed("BRAILLE"), GraphicsForm::Braille);
    EXPECT_EQ(graphicsFormNamed("none"), GraphicsForm::None);
    // The whole name must match: a trailing space or a mere prefix gives nullopt. That differs
    // from "none", which is a valid choice of GraphicsForm::None.
    for (const char* other : {"", "kitty ", "pixels", "six", "nonesuch", "0"}) {
        EXPECT_EQ(graphicsFormNamed(other), std::nullopt) << other;
    }
}

// The flag true leaves out the cell size question, "\x1b[16t". The attributes question, "\x1b[c",
// comes last because its answer ends the wait for replies.
TEST(TerminalQuestion, EverythingUnlessTheUserChose) {
    const std::string kitty(KittyGraphicsQuery);
    EXPECT_EQ(terminalQuestion(std::nullopt, true), kitty + "\x1b[c");
    EXPECT_EQ(terminalQuestion(std::nullopt, false), kitty + "\x1b[16t\x1b[c");
    EXPECT_EQ(terminalQuestion(GraphicsForm::Sixel, false), "\x1b[16t\x1b[c");
    // A chosen sixel form needs only the cell size, so with that question dropped nothing is sent
    // at all, not even the attributes question.
    EXPECT_EQ(terminalQuestion(GraphicsForm::Sixel, true), "");
    EXPECT_EQ(terminalQuestion(GraphicsForm::Kitty, false), "");
    EXPECT_EQ(terminalQuestion(GraphicsForm::Braille, false), "");
    EXPECT_EQ(terminalQuestion(GraphicsForm::None, false), "");
    // The query itself: a one-pixel image that is only asked about, never kept.
    EXPECT_EQ(kitty, "\x1b_Gi=19285,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\");
}

struct CellCase {
    const char* name;
    // Zero in any of these means the value is not known.
    int pixelWidth, pixelHeight, columns, rows;
    TerminalReplies replies;
    CellSize cell;
};

// Window pixels are divided by the cells: 480 / 80 = 6 and 325 / 25 = 13. With 40 pixels over 80
// columns the quotient would be 0, so the default is used instead. A 5000 x 5000 answer is cut to
// 64 x 128.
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
    // 80 columns of 8 pixels by 25 rows of 16; the terminal's other five rows add nothing.
    EXPECT_EQ(sixelImageSize({8, 16}, 30), (CellSize{640, 400}));
    // On a terminal of exactly 25 rows the image ends with the band that starts at the
    // top of the last row.
    EXPECT_EQ(sixelImageSize({8, 16}, 25), (CellSize{640, 24 * 16 + 6}));
    // Sixel bands are 6 pixels high, and 24 rows are a multiple of 6 for any whole cell height:
    // here 24 * 13 = 312 is 52 bands, so a band starts exactly at the last row.
    EXPECT_EQ(sixelImageSize({6, 13}, 25), (CellSize{480, 24 * 13 + 6}));
    // The last row is only 4 pixels high, less than a band, so the height stops at the text's own
    // 25 * 4 = 100.
    EXPECT_EQ(sixelImageSize({2, 4}, 25), (CellSize{160, 24 * 4 + 4}));
}

TEST(SixelScreenBytes, TheImageAtTheTopLeftWithoutScrolling) {
    const std::string bytes = sixelScreenBytes(Framebuffer{}, {640, 390});
    // Mode 80 is set before the picture and reset after it, with the cursor sent home both times.
    EXPECT_EQ(bytes.substr(0, 9), "\x1b[?80h\x1b[H");
    EXPECT_NE(bytes.find("\x1bP0;1;0q\"1;1;640;390"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 11), "\x1b\\\x1b[?80l\x1b[H");
}

TEST(KittyScreenBytes, TheEarlierPictureGoesThenTheNewOneAtTheTopLeft) {
    const std::string bytes = kittyScreenBytes(Framebuffer{});
    const std::string removal = kittyRemovalBytes();
    EXPECT_EQ(removal, "\x1b_Ga=d,d=I,i=19286,q=2\x1b\\");
    // The checks below count from the end of the removal, so they mean nothing unless it comes
    // first.
    ASSERT_EQ(bytes.substr(0, removal.size()), removal);
    EXPECT_EQ(bytes.substr(removal.size(), 3), "\x1b[H");
    EXPECT_EQ(bytes.substr(removal.size() + 3, 16), "\x1b_Ga=T,f=24,o=z,");
    // The picture is fitted to 80 x 25 cells by the terminal itself, so this form needs no cell
    // size.
    EXPECT_NE(bytes.find(",i=19286,c=80,r=25,"), std::string::npos);
}

}  // namespace
}  // namespace kavren::test
