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
    EXPECT_EQ(at(5, 3, 6), "wait^C");
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 4);
    // The screen with ^C is shown before the end.
    EXPECT_EQ(textAt(device.lastShown(), 5, 3, 6), "wait^C");
    EXPECT_EQ(device.lastShown().cursorRow, 4);
}

TEST_F(ConsoleTest, BreakDuringReadLineEndsAfterTheEcho) {
    console.setBackground(7);
    device.type("ab");
    device.pressBreak();
    device.type("cd\r");
    EXPECT_EQ(exitCodeOf([&] { console.readLine(); }), 255);
    EXPECT_EQ(at(1, 1, 5), "ab^C ");
    EXPECT_EQ(attributeAt(screen(), 3, 1), 0x77);
    EXPECT_EQ(device.keysLeft(), 3u);
}

TEST_F(ConsoleTest, BreakBetweenReadsEndsTheNextWrite) {
    console.write("one");
    device.recordBreak();
    EXPECT_EQ(exitCodeOf([&] { console.write("two"); }), 255);
    EXPECT_EQ(at(1, 1, 6), "one^C ");
    EXPECT_EQ(console.cursorRow(), 2);
    EXPECT_EQ(textAt(device.lastShown(), 1, 1, 5), "one^C");
}

TEST_F(ConsoleTest, BreakEndsWriteLineAndWriteCharacterToo) {
    device.recordBreak();
    EXPECT_EQ(exitCodeOf([&] { console.writeLine("x"); }), 255);
    device.recordBreak();
    EXPECT_EQ(exitCodeOf([&] { console.writeCharacter('y', 3); }), 255);
    EXPECT_EQ(row(1), "^C" + std::string(78, ' '));
    EXPECT_EQ(row(2), "^C" + std::string(78, ' '));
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
    EXPECT_EQ(at(1, 1, 6), "fine  ");
}

}  // namespace
}  // namespace kavren::test
