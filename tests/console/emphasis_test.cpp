#include <gtest/gtest.h>

#include "console/console.h"
#include "console/emphasis.h"
#include "console/scripted_device.h"
#include "support/screen_text.h"

namespace kavren::test {
namespace {

class EmphasisTest : public ::testing::Test {
  protected:
    ScriptedDevice device;
    Console console{device};
};

TEST_F(EmphasisTest, OnWritesBlackOnLightGrey) {
    emphasisOn(console);
    console.write("a");
    EXPECT_EQ(attributeAt(console.screen(), 1, 1), 0x70);
}

TEST_F(EmphasisTest, OffWritesBrightWhiteOnBlack) {
    emphasisOn(console);
    emphasisOff(console);
    console.write("a");
    EXPECT_EQ(attributeAt(console.screen(), 1, 1), 0x0F);
}

TEST_F(EmphasisTest, ClearingAWindowPaintsItInTheScheme) {
    console.setWindow(16, 5, 63, 13);
    emphasisOn(console);
    console.clearWindow();
    EXPECT_TRUE(allAttributes(console.screen(), 16, 5, 63, 13, 0x70));
    EXPECT_EQ(attributeAt(console.screen(), 15, 5), 0x07);
    emphasisOff(console);
    console.clearWindow();
    EXPECT_TRUE(allAttributes(console.screen(), 16, 5, 63, 13, 0x0F));
}

TEST_F(EmphasisTest, BothEndBlinking) {
    console.setLetterColour(16);
    emphasisOn(console);
    console.write("a");
    console.setLetterColour(31);
    emphasisOff(console);
    console.write("b");
    EXPECT_EQ(attributeAt(console.screen(), 1, 1), 0x70);
    EXPECT_EQ(attributeAt(console.screen(), 2, 1), 0x0F);
}

TEST_F(EmphasisTest, StaysInForceUntilTheOtherIsCalled) {
    emphasisOn(console);
    console.write("ab");
    console.writeLine("c");
    console.clearToLineEnd();
    EXPECT_TRUE(allAttributes(console.screen(), 1, 1, 3, 1, 0x70));
    EXPECT_TRUE(allAttributes(console.screen(), 1, 2, 80, 2, 0x70));
    EXPECT_EQ(attributeAt(console.screen(), 4, 1), 0x07);
}

}  // namespace
}  // namespace kavren::test
