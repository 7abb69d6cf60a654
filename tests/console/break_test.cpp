#include <string>

#include "base/program_end.h"
#include "console_fixture.h"

namespace kavren::test {
namespace {

int exitCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramEnd& end) {
        return end.exitCode;
    }
    return -1;
}

TEST_F(ConsoleTest, BreakDuringReadKeyShowsCaretCAndEnds255) {
    console.moveCursor(5, 3);
    console.write("wait");
    device.pressBreak();
    EXPECT_EQ(exitCodeOf([&] { console.readKey(); }), 255);
    const std::string shown = rowsOf({{2, ""}, {1, "    wait^C"}, {22, ""}});
    EXPECT_EQ(screenText(screen()), shown);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 4);
    // The screen with ^C is shown before the end.
    EXPECT_EQ(screenText(device.lastShown()), shown);
    EXPECT_EQ(device.lastShown().cursorRow, 4);
}

TEST_F(ConsoleTest, BreakDuringReadLineEndsAfterTheEcho) {
    console.setBackground(7);
    device.type("ab");
    device.pressBreak();
    device.type("cd\r");
    EXPECT_EQ(exitCodeOf([&] { console.readLine(); }), 255);
    EXPECT_EQ(screenText(screen()), rowsOf({{1, "ab^C"}, {24, ""}}));
    // The echo and the ^C in light grey on light grey ('?').
    EXPECT_EQ(attributePicture(screen()),
              rowsOf({{1, "????" + std::string(76, '-')}, {24, std::string(80, '-')}}));
    EXPECT_EQ(attributeAt(screen(), 3, 1), 0x77);
    EXPECT_EQ(device.keysLeft(), 3u);
}

TEST_F(ConsoleTest, BreakBetweenReadsEndsTheNextWrite) {
    console.write("one");
    device.recordBreak();
    EXPECT_EQ(exitCodeOf([&] { console.write("two"); }), 255);
    EXPECT_EQ(screenText(screen()), rowsOf({{1, "one^C"}, {24, ""}}));
    EXPECT_EQ(console.cursorRow(), 2);
    EXPECT_EQ(screenText(device.lastShown()), rowsOf({{1, "one^C"}, {24, ""}}));
}

TEST_F(ConsoleTest, BreakEndsWriteLineAndWriteCharacterToo) {
    device.recordBreak();
    EXPECT_EQ(exitCodeOf([&] { console.writeLine("x"); }), 255);
    device.recordBreak();
    EXPECT_EQ(exitCodeOf([&] { console.writeCharacter('y', 3); }), 255);
    EXPECT_EQ(screenText(screen()), rowsOf({{2, "^C"}, {23, ""}}));
}

TEST_F(ConsoleTest, BreakBetweenReadsEndsTheNextReadWithoutTakingAKey) {
    device.type("k");
    device.recordBreak();
    EXPECT_EQ(exitCodeOf([&] { console.readKey(); }), 255);
    EXPECT_EQ(device.keysLeft(), 1u);
}

TEST_F(ConsoleTest, NoBreakNoEnd) {
    device.type("k");
    EXPECT_EQ(exitCodeOf([&] {
                  console.write("fine");
                  console.readKey();
              }),
              -1);
    EXPECT_EQ(screenText(screen()), rowsOf({{1, "fine"}, {24, ""}}));
}

}  // namespace
}  // namespace kavren::test
