// The console's graphics screen on the scripted device: opening shows the picture in
// place of the text screen, keys are read as ever, closing gives the text screen back.
#include <functional>

#include "base/program_end.h"
#include "console/keys.h"
#include "console_fixture.h"
#include "graphics/prepare_graphics.h"

namespace kavren::test {
namespace {

TEST_F(ConsoleTest, GraphicsOpensOnlyWhenPreparedAndShowable) {
    EXPECT_FALSE(console.openGraphics(CgaMode2)) << "not prepared";
    ASSERT_TRUE(prepareGraphics(console.graphics()));
    EXPECT_FALSE(console.openGraphics(1)) << "no such mode";
    EXPECT_FALSE(console.graphics().isOpen());
    device.refuseGraphics();
    EXPECT_FALSE(console.openGraphics(CgaMode2)) << "a device that cannot show graphics";
    EXPECT_FALSE(console.graphics().isOpen());
    EXPECT_FALSE(device.graphicsShown());
}

TEST_F(ConsoleTest, PictureIsShownBeforeEachKeyAndTheTextScreenComesBack) {
    console.moveCursor(5, 10);
    console.write("CGA compatible graphics not installed.");
    console.flush();
    const int textShows = device.showCount();
    ASSERT_TRUE(prepareGraphics(console.graphics()));
    ASSERT_TRUE(console.openGraphics(CgaMode2));
    EXPECT_TRUE(device.graphicsShown());
    console.graphics().line(0, 150, 319, 150);
    console.graphics().textAt(0, 0, "1: Pump");
    device.pressExtended(ScanCode::Up);
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_TRUE(console.keyWaiting()) << "the second code of the extended key";
    EXPECT_EQ(console.readKey(), ScanCode::Up);
    ASSERT_TRUE(device.lastFramebuffer().has_value());
    EXPECT_EQ(device.lastFramebuffer()->at(100, 150), 3) << "what was drawn is shown";
    ASSERT_EQ(device.lastTexts().size(), 1u);
    EXPECT_EQ(device.lastTexts()[0].text, "1: Pump");
    EXPECT_EQ(device.showCount(), textShows) << "no text screen while the picture stands";

    console.closeGraphics();
    EXPECT_FALSE(device.graphicsShown());
    EXPECT_FALSE(console.graphics().isOpen());
    console.restoreTextScreen();
    console.flush();
    EXPECT_EQ(rowText(device.lastShown(), 10), std::string(80, ' ')) << "restored: cleared";
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 1);
}

TEST_F(ConsoleTest, RestoreTextScreenLeavesGraphicsAndResetsWindowAndColours) {
    ASSERT_TRUE(prepareGraphics(console.graphics()));
    console.setWindow(2, 3, 40, 20);
    console.setLetterColour(30);
    console.setBackground(4);
    ASSERT_TRUE(console.openGraphics(CgaMode2));
    console.restoreTextScreen();
    EXPECT_FALSE(device.graphicsShown());
    EXPECT_FALSE(console.graphics().isOpen());
    console.moveCursor(80, 24);
    console.write("x");
    EXPECT_EQ(at(80, 24, 1), "x") << "the window is the whole screen";
    EXPECT_EQ(attributeAt(screen(), 80, 24), 0x07) << "light grey on black";
}

TEST_F(ConsoleTest, BreakInGraphicsIsReportedOnTheTextScreen) {
    ASSERT_TRUE(prepareGraphics(console.graphics()));
    ASSERT_TRUE(console.openGraphics(CgaMode2));
    device.pressBreak();
    int exitCode = -1;
    try {
        console.readKey();
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    }
    EXPECT_EQ(exitCode, ExitBreak);
    EXPECT_FALSE(device.graphicsShown());
    EXPECT_EQ(textAt(device.lastShown(), 1, 1, 2), "^C");
}

}  // namespace
}  // namespace kavren::test
