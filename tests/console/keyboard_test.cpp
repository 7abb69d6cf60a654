#include <string>

#include "console/keys.h"
#include "console_fixture.h"

namespace kavren::test {
namespace {

TEST_F(ConsoleTest, ReadKeyGivesTheCodeWithoutEcho) {
    device.type("a\r");
    EXPECT_EQ(console.readKey(), 'a');
    EXPECT_EQ(console.readKey(), '\r');
    EXPECT_EQ(screenText(screen()), rowsOf({{25, ""}}));
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleTest, ExtendedKeyGivesZeroThenItsScanCode) {
    device.pressExtended(ScanCode::PageDown);
    device.type("x");
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_EQ(console.readKey(), ScanCode::PageDown);
    EXPECT_EQ(console.readKey(), 'x');
    EXPECT_THROW(console.readKey(), ScriptExhausted);
}

TEST_F(ConsoleTest, ReadKeyPressTakesAnExtendedKeyWhole) {
    device.type("a");
    device.pressExtended(ScanCode::PageDown);
    device.press(0);  // a plain code 0 is not an extended key's first half
    device.type("Q");
    EXPECT_EQ(console.readKeyPress(), (KeyPress{false, 'a'}));
    EXPECT_EQ(console.readKeyPress(), (KeyPress{true, ScanCode::PageDown}));
    const KeyPress zero = console.readKeyPress();
    EXPECT_TRUE(zero.extended);  // the console cannot tell it from an extended key's 0
    EXPECT_EQ(zero.code, 'Q');
    EXPECT_THROW(console.readKeyPress(), ScriptExhausted);
}

TEST_F(ConsoleTest, ReadKeyPressFinishesAKeyThatReadKeyBegan) {
    device.pressExtended(ScanCode::Up);
    device.type("x");
    EXPECT_EQ(console.readKey(), KeyCode::Extended);
    EXPECT_EQ(console.readKeyPress(), (KeyPress{false, ScanCode::Up}));
    EXPECT_EQ(console.readKeyPress(), (KeyPress{false, 'x'}));
}

TEST_F(ConsoleTest, KeyWaitingCoversTheSecondCode) {
    EXPECT_FALSE(console.keyWaiting());
    device.pressExtended(ScanCode::Up);
    EXPECT_TRUE(console.keyWaiting());
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_TRUE(console.keyWaiting());  // the scan code waits
    EXPECT_EQ(console.readKey(), ScanCode::Up);
    EXPECT_FALSE(console.keyWaiting());
}

TEST_F(ConsoleTest, ScreenIsShownBeforeEveryWaitForAKey) {
    device.type("ab");
    device.pressExtended(ScanCode::Down);
    console.write("ready");
    console.readKey();
    EXPECT_EQ(device.showCount(), 1);
    EXPECT_EQ(textAt(device.lastShown(), 1, 1, 5), "ready");
    EXPECT_EQ(device.lastShown().cursorColumn, 6);
    console.write("!");
    console.readKey();
    EXPECT_EQ(device.showCount(), 2);
    EXPECT_EQ(textAt(device.lastShown(), 1, 1, 6), "ready!");
    console.readKey();  // the extended key's zero
    console.readKey();  // its scan code, without waiting
    EXPECT_EQ(device.showCount(), 3);
    console.flush();
    EXPECT_EQ(device.showCount(), 4);
}

TEST_F(ConsoleTest, ReadLineEchoesInTheCurrentColoursAndEndsWithEnter) {
    console.setBackground(7);
    console.setLetterColour(0);
    console.moveCursor(20, 24);
    device.type("demo.dat\r");
    EXPECT_EQ(console.readLine(), "demo.dat");
    EXPECT_EQ(screenText(screen()),
              rowsOf({{23, ""}, {1, std::string(19, ' ') + "demo.dat"}, {1, ""}}));
    EXPECT_EQ(attributePicture(screen()),
              rowsOf({{23, std::string(80, '-')},
                      {1, std::string(19, '-') + std::string(8, '#') + std::string(53, '-')},
                      {1, std::string(80, '-')}}));
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 25);
}

TEST_F(ConsoleTest, ReadLineEnterOnTheBottomRowScrolls) {
    console.setWindow(11, 5, 20, 8);
    console.write("top");
    console.moveCursor(1, 4);
    device.type("ok\r");
    EXPECT_EQ(console.readLine(), "ok");
    // "top" scrolled out of the window.
    EXPECT_EQ(screenText(screen()), rowsOf({{6, ""}, {1, "          ok"}, {18, ""}}));
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleTest, ReadLineBackSpaceRemovesAndErasesTheLastCharacter) {
    console.moveCursor(10, 3);
    device.type("abc\b\bX\r");
    EXPECT_EQ(console.readLine(), "aX");
    EXPECT_EQ(screenText(screen()), rowsOf({{2, ""}, {1, "         aX"}, {22, ""}}));
}

TEST_F(ConsoleTest, ReadLineBackSpaceOnAnEmptyLineDoesNothing) {
    console.write("ab");
    device.type("\b\bc\r");
    EXPECT_EQ(console.readLine(), "c");
    EXPECT_EQ(screenText(screen()), rowsOf({{1, "abc"}, {24, ""}}));
}

TEST_F(ConsoleTest, ReadLineBackSpaceErasesAcrossAWrappedRow) {
    console.setWindow(11, 5, 20, 8);
    console.moveCursor(9, 1);
    device.type("abc\b\b\r");
    EXPECT_EQ(console.readLine(), "a");
    EXPECT_EQ(screenText(screen()), rowsOf({{4, ""}, {1, std::string(18, ' ') + "a"}, {20, ""}}));
}

TEST_F(ConsoleTest, ReadLineBackSpaceAfterTheWindowsLastCell) {
    console.setWindow(11, 5, 20, 8);
    console.moveCursor(1, 2);
    console.write("mid");
    console.moveCursor(9, 4);
    device.type("ab\b\bc\r");
    EXPECT_EQ(console.readLine(), "c");
    // Filling the last cell scrolled once; Enter, on the row below, did not scroll again.
    EXPECT_EQ(
        screenText(screen()),
        rowsOf(
            {{4, ""}, {1, "          mid"}, {1, ""}, {1, std::string(18, ' ') + "c"}, {18, ""}}));
}

TEST_F(ConsoleTest, ReadLineEscapeRemovesEverything) {
    console.write(">");
    device.type(
        "abc\x1b"
        "de\r");
    EXPECT_EQ(console.readLine(), "de");
    EXPECT_EQ(screenText(screen()), rowsOf({{1, ">de"}, {24, ""}}));
}

TEST_F(ConsoleTest, ReadLineIgnoresExtendedKeysAndControlCodes) {
    device.type("a");
    device.pressExtended(ScanCode::Left);  // Left, scan code 'K'
    device.type(
        "\x01\t\n\x07\x1a"
        "b\r");
    EXPECT_EQ(console.readLine(), "ab");
    EXPECT_EQ(screenText(screen()), rowsOf({{1, "ab"}, {24, ""}}));
    EXPECT_EQ(device.beeps(), 0);
}

TEST_F(ConsoleTest, ReadLineDropsAScanCodeLeftByReadKey) {
    device.pressExtended(ScanCode::PageDown);
    device.type("x\r");
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_EQ(console.readLine(), "x");
}

TEST_F(ConsoleTest, ReadLineKeepsAtMost126Characters) {
    std::string typed;
    for (int i = 0; i < 130; ++i) {
        typed.push_back(static_cast<char>('!' + i % 90));
    }
    device.type(typed + "\r");
    const std::string line = console.readLine();
    EXPECT_EQ(line, typed.substr(0, 126));
    // Only the kept characters were echoed: 80 on row 1, 46 on row 2.
    EXPECT_EQ(screenText(screen()),
              rowsOf({{1, typed.substr(0, 80)}, {1, typed.substr(80, 46)}, {23, ""}}));
}

TEST_F(ConsoleTest, ReadLineAtTheLimitStillTakesBackSpace) {
    device.type(std::string(126, 'a') + "bc\bd\r");
    EXPECT_EQ(console.readLine(), std::string(125, 'a') + "d");
}

TEST_F(ConsoleTest, ReadLineKeepsHighCharacters) {
    device.type("\x80\xcd\xff\r");
    EXPECT_EQ(console.readLine(), "\x80\xcd\xff");
}

}  // namespace
}  // namespace kavren::test
