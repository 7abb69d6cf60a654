/*
 * Checks the title screen cell by cell, then the editing of the name field and the ways out of it.
 * Each test queues its keys on the device before it calls run(), which gives no exit code while
 * the program still waits for a key. A name that is taken reaches one of the fixture's recording
 * actions, so the exit code and the recorded calls show how far the program came.
 */
#include "startup_fixture.h"

namespace kavren::test {
namespace {

using TitleScreen = StartupScenario;

TEST_F(TitleScreen, IsDrawnAtItsCoordinatesAndWaitsInTheField) {
    EXPECT_EQ(run(), std::nullopt);
    ASSERT_EQ(device.showCount(), 1);
    const Screen& shown = device.lastShown();

    // The box: screen columns 16 to 63, rows 5 to 13, in emphasis.
    EXPECT_TRUE(allAttributes(shown, 16, 5, 63, 13, Emphasis));
    EXPECT_EQ(textAt(shown, 16, 7, 48),
              std::string(16, ' ') + "K  A  V  R  E  N" + std::string(16, ' '));
    EXPECT_EQ(textAt(shown, 16, 9, 48), std::string(48, '\xcd'));
    EXPECT_EQ(textAt(shown, 16, 11, 48),
              std::string(18, ' ') + "Version 89.02" + std::string(17, ' '));
    // These are the rows of the box that the texts in rows 7, 9 and 11 leave over.
    for (int r : {5, 6, 8, 10, 12, 13}) {
        EXPECT_EQ(textAt(shown, 16, r, 48), std::string(48, ' ')) << r;
    }
    // Around the box everything is blank in the normal colours.
    EXPECT_TRUE(allAttributes(shown, 1, 1, 80, 4, Normal));
    EXPECT_TRUE(allAttributes(shown, 1, 5, 15, 13, Normal));
    EXPECT_TRUE(allAttributes(shown, 64, 5, 80, 13, Normal));
    EXPECT_TRUE(allAttributes(shown, 1, 14, 80, 23, Normal));
    // Of the rows outside the box, 16, 18, 19, 20, 23 and 24 are left out because they carry text
    // or the field.
    for (int r : {1, 2, 3, 4, 14, 15, 17, 21, 22, 25}) {
        EXPECT_EQ(rowText(shown, r), std::string(80, ' ')) << r;
    }

    EXPECT_EQ(textAt(shown, 17, 16, 40), "Aggregation of uncertain cost components");
    EXPECT_EQ(textAt(shown, 16, 16, 1), " ");
    // For rows 18 to 20 only the starting column is fixed: a character there and a blank just
    // before it, whatever the wording.
    EXPECT_NE(textAt(shown, 28, 18, 1), " ");
    EXPECT_EQ(textAt(shown, 27, 18, 1), " ");
    EXPECT_NE(textAt(shown, 26, 19, 1), " ");
    EXPECT_EQ(textAt(shown, 25, 19, 1), " ");
    EXPECT_NE(textAt(shown, 28, 20, 1), " ");
    EXPECT_EQ(textAt(shown, 27, 20, 1), " ");
    EXPECT_EQ(
        rowText(shown, 23),
        std::string(17, ' ') + "Name of data file (either new or old file)" + std::string(21, ' '));

    // The input field: columns 19 to 58 of row 24; the cursor waits in column 20.
    EXPECT_EQ(rowText(shown, 24), std::string(80, ' '));
    EXPECT_TRUE(allAttributes(shown, 19, 24, 58, 24, Emphasis));
    EXPECT_EQ(attributeAt(shown, 18, 24), Normal);
    EXPECT_EQ(attributeAt(shown, 59, 24), Normal);
    EXPECT_EQ(shown.cursorColumn, 20);
    EXPECT_EQ(shown.cursorRow, 24);
    EXPECT_TRUE(showsEmptyTitleScreen());
}

TEST_F(TitleScreen, SubtitleAndCreditsAreWrittenWithinTheScreen) {
    run();
    for (int r : {16, 18, 19, 20}) {
        const std::string line = row(r);
        EXPECT_NE(line, std::string(80, ' ')) << r;
        // A blank in column 80 shows that the text has not run up to the screen's edge.
        EXPECT_EQ(line.back(), ' ') << r;
    }
}

TEST_F(TitleScreen, TypedNameIsEchoedInEmphasis) {
    device.type("abc");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(text(19, 24, 5), " abc ");
    EXPECT_TRUE(allAttributes(screen(), 19, 24, 58, 24, Emphasis));
    // Typing starts in column 20, so three letters leave the cursor in 23.
    EXPECT_EQ(screen().cursorColumn, 23);
}

TEST_F(TitleScreen, EmptyNameClearsTheScreenAndEndsWithZero) {
    device.type("\r");
    EXPECT_EQ(run(), 0);
    for (int r = 1; r <= Screen::Rows; ++r) {
        EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    }
    EXPECT_TRUE(allAttributes(screen(), 1, 1, 80, 25, Normal));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(filesIn(".").empty());
}

TEST_F(TitleScreen, NameEditedAwayIsEmptyToo) {
    device.type("abc\b\b\b\r");
    EXPECT_EQ(run(), 0);
    // Escape empties the field with one key, where the first run needed a backspace for each
    // letter.
    device.type("xyz\x1b\r");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TitleScreen, FortyFiveCharactersKeepTheFirstFortyUpperCased) {
    const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789.-_+ABCDE";
    ASSERT_EQ(typed.size(), 45u);
    device.type(typed + "\r");
    // The name belongs to no file yet, so a y is needed before the editor is called.
    device.type("y");
    EXPECT_EQ(run(), EditorExit);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_+");
}

TEST_F(TitleScreen, BreakWhileTypingTheNameEnds255) {
    device.type("ab");
    device.pressBreak();
    EXPECT_EQ(run(), 255);
    EXPECT_EQ(text(20, 24, 4), "ab^C");
    EXPECT_EQ(device.lastShown().cursorRow, 25);
}

}  // namespace
}  // namespace kavren::test
