#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/scripted_device.h"

namespace kavren::test {
namespace {

TEST(ScriptedDevice, GivesTheScriptInOrderThenThrows) {
    ScriptedDevice device;
    device.type("ab");
    device.pressExtended(ScanCode::PageUp);
    device.press(0xcd);
    ASSERT_TRUE(device.keyWaiting());
    EXPECT_EQ(device.readKey().code, 'a');
    EXPECT_EQ(device.readKey().code, 'b');
    const KeyPress extended = device.readKey();
    EXPECT_TRUE(extended.extended);
    EXPECT_EQ(extended.code, 73);
    const KeyPress high = device.readKey();
    EXPECT_FALSE(high.extended);
    EXPECT_EQ(high.code, 0xcd);
    EXPECT_FALSE(device.keyWaiting());
    EXPECT_THROW(device.readKey(), ScriptExhausted);
}

TEST(ScriptedDevice, BreakIsRecordedWhenItsKeyIsReadAndTakenOnce) {
    ScriptedDevice device;
    device.pressBreak();
    EXPECT_FALSE(device.takeBreak());
    const KeyPress key = device.readKey();
    EXPECT_EQ(key.code, 3);
    EXPECT_TRUE(device.takeBreak());
    EXPECT_FALSE(device.takeBreak());
}

TEST(ScriptedDevice, CountsBeepsAndKeepsTheLastScreen) {
    ScriptedDevice device;
    Screen screen;
    screen.at(3, 4).character = 'z';
    device.show(screen);
    screen.at(3, 4).character = 'y';
    EXPECT_EQ(device.lastShown().at(3, 4).character, 'z');
    device.show(screen);
    device.beep();
    device.beep();
    EXPECT_EQ(device.showCount(), 2);
    EXPECT_EQ(device.lastShown().at(3, 4).character, 'y');
    EXPECT_EQ(device.beeps(), 2);
}

}  // namespace
}  // namespace kavren::test
