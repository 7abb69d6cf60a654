#include "editor/message_line.h"

#include <string>

#include "editor/editor_fixture.h"

namespace kavren::test {
namespace {

constexpr int MessageRow = 23;  // of the screen

struct PlaceCase {
    std::size_t length;
    int blockColumn;  // where the highlighted block begins
    std::size_t shownLength;
};

const PlaceCase Places[] = {
    {0, 40, 0}, {16, 32, 16}, {19, 31, 19}, {40, 20, 40}, {41, 20, 40},
};

// A message of `length` letters: "abc...", so that a cut shows.
std::string messageOf(std::size_t length) {
    std::string message;
    for (std::size_t i = 0; i < length; ++i) {
        message.push_back(static_cast<char>('a' + i % 26));
    }
    return message;
}

TEST(ShowMessage, CentredBlinkingBlockWithTwoBlanksEachSideAndOneBeep) {
    for (const PlaceCase& c : Places) {
        SCOPED_TRACE(c.length);
        FramedConsole f;
        const std::string message = messageOf(c.length);
        showMessage(f.console, message);

        const int width = static_cast<int>(c.shownLength) + 4;
        const std::string block = "  " + message.substr(0, c.shownLength) + "  ";
        EXPECT_EQ(rowText(f.screen(), MessageRow),
                  std::string(c.blockColumn - 1, ' ') + block +
                      std::string(80 - (c.blockColumn - 1) - width, ' '));
        for (int column = 1; column <= 80; ++column) {
            const bool inBlock = column >= c.blockColumn && column < c.blockColumn + width;
            EXPECT_EQ(f.attribute(column, MessageRow), inBlock ? Blinking : Normal) << column;
        }
        EXPECT_EQ(f.device.beeps(), 1);
        // The cursor stands behind the block; what is written next is black on light grey,
        // not blinking.
        EXPECT_EQ(f.console.cursorColumn(), c.blockColumn + width);
        EXPECT_EQ(f.console.cursorRow(), MessageLineRow);
        f.console.write("x");
        EXPECT_EQ(f.attribute(c.blockColumn + width, MessageRow), Emphasis);
    }
}

TEST(ShowMessage, ASecondMessageReplacesAWholeLongerOneAndBeepsAgain) {
    FramedConsole f;
    f.console.moveCursor(60, MessageLineRow);
    f.console.write("Ctrl-G for graphics");
    showMessage(f.console, "Parameters can't decrease");
    showMessage(f.console, "No previous page");
    showMessage(f.console, "No previous page");
    EXPECT_EQ(rowText(f.screen(), MessageRow),
              std::string(31, ' ') + "  No previous page  " + std::string(29, ' '));
    EXPECT_TRUE(allAttributes(f.screen(), 1, MessageRow, 31, MessageRow, Normal));
    EXPECT_TRUE(allAttributes(f.screen(), 32, MessageRow, 51, MessageRow, Blinking));
    EXPECT_TRUE(allAttributes(f.screen(), 52, MessageRow, 80, MessageRow, Normal));
    EXPECT_EQ(f.device.beeps(), 3);
    // Nothing else on the screen changed: the frame's controls row is still there.
    EXPECT_EQ(textAt(f.screen(), 1, 24, 14), "  Controls :  ");
}

}  // namespace
}  // namespace kavren::test
