// The graphics screen's life: preparing the driver, opening in mode 2, the state after
// opening, the texts it keeps, and closing.
#include <gtest/gtest.h>

#include "graphics/graphics_screen.h"
#include "graphics/prepare_graphics.h"

namespace kavren::test {
namespace {

bool anyPixelSet(const Framebuffer& framebuffer) {
    for (int y = 0; y < Framebuffer::Height; ++y) {
        for (int x = 0; x < Framebuffer::Width; ++x) {
            if (framebuffer.at(x, y) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(GraphicsScreen, OpensOnlyInModeTwoOfAPreparedDriver) {
    GraphicsScreen screen;
    EXPECT_FALSE(screen.open(CgaMode2)) << "not prepared";
    EXPECT_FALSE(screen.isOpen());
    ASSERT_TRUE(prepareGraphics(screen));
    EXPECT_TRUE(prepareGraphics(screen)) << "preparing again changes nothing";
    for (int mode : {0, 1, 3, 4, -1}) {
        EXPECT_FALSE(screen.open(mode)) << "mode " << mode;
        EXPECT_FALSE(screen.isOpen());
    }
    EXPECT_TRUE(screen.open(CgaMode2));
    EXPECT_TRUE(screen.isOpen());
    screen.close();
    EXPECT_FALSE(screen.isOpen());
}

TEST(GraphicsScreen, OpeningGivesAFreshScreenAndState) {
    GraphicsScreen screen;
    ASSERT_TRUE(prepareGraphics(screen));
    ASSERT_TRUE(screen.open(CgaMode2));
    screen.setLineStyle(LineStyle::Dashed);
    screen.setTextJustify(HorizontalJustify::Centre, VerticalJustify::Bottom);
    screen.line(0, 0, 319, 199);
    screen.textAt(160, 100, "x");
    screen.close();

    ASSERT_TRUE(screen.open(CgaMode2));
    EXPECT_FALSE(anyPixelSet(screen.framebuffer()));
    EXPECT_TRUE(screen.texts().empty());
    EXPECT_EQ(screen.lineStyle(), LineStyle::Solid);
    EXPECT_EQ(screen.textJustify(), (TextJustify{HorizontalJustify::Left, VerticalJustify::Top}));
    EXPECT_EQ(screen.drawingColour(), 3) << "one drawing colour, the palette's last";
}

TEST(GraphicsScreen, KeepsTheTextsDrawnWithTheirJustification) {
    GraphicsScreen screen;
    ASSERT_TRUE(prepareGraphics(screen));
    ASSERT_TRUE(screen.open(CgaMode2));
    screen.setTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    screen.textAt(45, 160, "      0");
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
    screen.textAt(60, 199, "Any key to continue ...");
    screen.textAt(-500, 900, "off the screen, still a text drawn");
    const TextJustify centreTop{HorizontalJustify::Centre, VerticalJustify::Top};
    const TextJustify leftBottom{HorizontalJustify::Left, VerticalJustify::Bottom};
    const std::vector<DrawnText> expected = {
        {"      0", 45, 160, centreTop, 3},
        {"Any key to continue ...", 60, 199, leftBottom, 3},
        {"off the screen, still a text drawn", -500, 900, leftBottom, 3},
    };
    EXPECT_EQ(screen.texts(), expected);
}

TEST(GraphicsScreen, DrawsNothingWhileClosedAndKeepsThePictureAfterClosing) {
    GraphicsScreen screen;
    ASSERT_TRUE(prepareGraphics(screen));
    ASSERT_TRUE(screen.open(CgaMode2));
    screen.line(0, 150, 319, 150);
    screen.close();
    EXPECT_EQ(screen.framebuffer().at(10, 150), 3) << "readable until the next open";
    screen.line(0, 10, 319, 10);
    screen.textAt(0, 0, "closed");
    EXPECT_EQ(screen.framebuffer().at(10, 10), 0);
    EXPECT_TRUE(screen.texts().empty());
}

}  // namespace
}  // namespace kavren::test
