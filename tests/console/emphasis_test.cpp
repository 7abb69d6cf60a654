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
    auto windowIn = [](char letter) {
        const std::string outside(80, '-');
        return rowsOf({{4, outside},
                       {9, std::string(15, '-') + std::string(48, letter) + std::string(17, '-')},
                       {12, outside}});
    };
    EXPECT_EQ(attributePicture(console.screen()), windowIn('#'));
    emphasisOff(console);
    console.clearWindow();
    EXPECT_EQ(attributePicture(console.screen()), windowIn('.'));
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
    EXPECT_EQ(screenText(console.screen()), rowsOf({{1, "abc"}, {24, ""}}));
    EXPECT_EQ(attributePicture(console.screen()), rowsOf({{1, "###" + std::string(77, '-')},
                                                          {1, std::string(80, '#')},
                                                          {23, std::string(80, '-')}}));
}

}  // namespace
}  // namespace kavren::test
