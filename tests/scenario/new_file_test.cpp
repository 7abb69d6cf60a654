#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "startup_fixture.h"
#include "support/child_process.h"

namespace kavren::test {
namespace {

using NewFile = StartupScenario;

const std::string Question = " does not exist.  OK to create it? ";

TEST_F(NewFile, QuestionFollowsTheHighlightedNameWithTheProbeGone) {
    device.type("new.dat\r");
    EXPECT_EQ(run(), std::nullopt);
    const Screen& shown = device.lastShown();
    EXPECT_EQ(rowText(shown, 10), std::string(9, ' ') + " NEW.DAT " + Question +
                                      std::string(80 - 9 - 9 - Question.size(), ' '));
    EXPECT_TRUE(allAttributes(shown, 10, 10, 18, 10, Emphasis));
    EXPECT_EQ(attributeAt(shown, 9, 10), Normal);
    EXPECT_TRUE(allAttributes(shown, 19, 10, 18 + static_cast<int>(Question.size()), 10, Normal));
    EXPECT_EQ(shown.cursorColumn, 19 + static_cast<int>(Question.size()));
    EXPECT_EQ(shown.cursorRow, 10);
    // The rest of the screen was cleared.
    for (int r : {5, 9, 11, 16, 23, 24}) {
        EXPECT_EQ(rowText(shown, r), std::string(80, ' ')) << r;
    }
    EXPECT_TRUE(allAttributes(shown, 1, 11, 80, 25, Normal));
    // The probe file is gone before the question is asked: no way out can leave it.
    EXPECT_EQ(device.filesAtLastRead, std::set<std::string>{});
}

TEST_F(NewFile, AnswerYStartsTheEditorWithNoFileLeft) {
    for (const char* answer : {"y", "Y"}) {
        calls.clear();
        device.type(std::string("new.dat\r") + answer);
        EXPECT_EQ(run(), EditorExit) << answer;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].action, "edit");
        EXPECT_EQ(calls[0].name, "NEW.DAT");
        EXPECT_TRUE(calls[0].files.empty());
        for (int r = 1; r <= Screen::Rows; ++r) {
            EXPECT_EQ(rowText(calls[0].screen, r), std::string(80, ' ')) << r;
        }
        EXPECT_TRUE(filesIn(".").empty());
    }
}

TEST_F(NewFile, AnyOtherAnswerShowsTheTitleScreenAgainWithNoFileLeft) {
    for (const std::string answer : {"n", "N", "\r", " ", "x", "\x1b"}) {
        device.type("new.dat\r" + answer);
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_TRUE(showsEmptyTitleScreen()) << int{answer[0]};
        EXPECT_TRUE(filesIn(".").empty());
        EXPECT_EQ(device.keysLeft(), 0u);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(NewFile, ExtendedKeyAnswersNoAndIsTakenWhole) {
    device.type("new.dat\r");
    device.pressExtended(89);  // its scan code is the code of Y
    device.type("\r");         // the empty name that follows ends the run
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(filesIn(".").empty());
}

TEST_F(NewFile, AnEndWhileTheQuestionWaitsTakesTheProbeAlong) {
    // The probe is gone before the question is asked, so no way out can leave it behind;
    // otherwise the next start would find an empty file that is no data file.
    struct Case {
        const char* what;
        std::function<void(ScriptedDevice&)> end;
        int exitCode;
    } cases[] = {
        {"Ctrl-C", [](ScriptedDevice& d) { d.pressBreak(); }, 255},
        {"SIGTERM", [](ScriptedDevice& d) { d.sendSignal(SIGTERM); }, 128 + SIGTERM},
        {"SIGHUP", [](ScriptedDevice& d) { d.sendSignal(SIGHUP); }, 128 + SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.type("new.dat\r");
        c.end(device);
        EXPECT_EQ(run(), c.exitCode);
        EXPECT_TRUE(device.filesAtLastRead.empty());
        EXPECT_TRUE(filesIn(".").empty());
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(NewFile, NameInAMissingDirectoryIsIllegal) {
    device.type("nowhere/new.dat\r");
    device.type("ignored\r");
    EXPECT_EQ(run(), std::nullopt);
    // The screen while the line after the message is typed (key 16 of the script).
    ASSERT_GT(device.screensAtRead.size(), 16u);
    const Screen& message = device.screensAtRead[16];
    const std::string text = " is an illegal file name.  RETURN to continue.";
    EXPECT_EQ(rowText(message, 10), std::string(9, ' ') + " NOWHERE/NEW.DAT " + text +
                                        std::string(80 - 9 - 17 - text.size(), ' '));
    EXPECT_TRUE(allAttributes(message, 10, 10, 26, 10, Emphasis));
    EXPECT_TRUE(allAttributes(message, 27, 10, 80, 10, Normal));
    EXPECT_EQ(message.cursorColumn, 27 + static_cast<int>(text.size()));
    EXPECT_EQ(message.cursorRow, 10);
    // The ignored line is echoed after the message.
    EXPECT_EQ(textAt(device.screensAtRead[22], 73, 10, 6), "ignore");
    // Then the title screen again, and no file anywhere.
    EXPECT_TRUE(showsEmptyTitleScreen());
    EXPECT_TRUE(filesIn(".").empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(NewFile, DirectoryAsTheNameIsIllegal) {
    std::filesystem::create_directory("sub");
    device.type("sub\rtyped\r");
    EXPECT_EQ(run(), std::nullopt);
    ASSERT_GT(device.screensAtRead.size(), 4u);
    EXPECT_EQ(textAt(device.screensAtRead[4], 10, 10, 51),
              " SUB  is an illegal file name.  RETURN to continue.");
    EXPECT_TRUE(showsEmptyTitleScreen());
    EXPECT_EQ(filesIn("."), std::set<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_directory("sub"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(NewFile, UnreadableExistingFileIsNeitherTruncatedNorRemoved) {
    writeFile("locked.dat", "precious");
    ::chmod("locked.dat", 0200);
    // Root reads any file: the run takes place in a child as an unprivileged user.
    ::chmod(".", 0777);
    const ChildOutcome outcome = runWithoutRoot([this](std::string& report) {
        device.type("locked.dat\r");
        const bool waiting = !run().has_value();
        report = text(10, 10, 12) + "|" + text(22, 10, 25) + (waiting ? "|waiting" : "|ended");
        return 0;
    });
    if (outcome.exitCode == ChildSkipped) {
        GTEST_SKIP() << outcome.report;
    }
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.report, " LOCKED.DAT | is an illegal file name.|waiting");
    ::chmod("locked.dat", 0600);
    EXPECT_EQ(contentOf("locked.dat"), "precious");
}

TEST_F(NewFile, DanglingLinkIsLeftAlone) {
    std::filesystem::create_symlink("target.dat", "link.dat");
    device.type("link.dat\r");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(text(10, 10, 35), " LINK.DAT  is an illegal file name.");
    EXPECT_EQ(filesIn("."), std::set<std::string>{"link.dat"});
    EXPECT_TRUE(std::filesystem::is_symlink("link.dat"));
}

// Whatever ends the program at the question (Ctrl-C, a signal, a lost terminal: all of
// them leave the key read as ProgramEnd), no empty data file is left behind.
TEST_F(NewFile, EndingAtTheQuestionLeavesNoFile) {
    device.type("new.dat\r");
    device.pressBreak();
    EXPECT_EQ(run(), ExitBreak);
    EXPECT_EQ(device.filesAtLastRead, std::set<std::string>{});
    EXPECT_TRUE(filesIn(".").empty());
}

TEST_F(NewFile, FifoAsTheNameIsIllegalAndNeverWaitedFor) {
    ASSERT_EQ(::mkfifo("pipe.dat", 0666), 0);
    device.type("pipe.dat\rtyped\r");
    EXPECT_EQ(run(), std::nullopt);
    ASSERT_GT(device.screensAtRead.size(), 9u);
    EXPECT_EQ(textAt(device.screensAtRead[9], 10, 10, 56),
              " PIPE.DAT  is an illegal file name.  RETURN to continue.");
    EXPECT_TRUE(showsEmptyTitleScreen());
    EXPECT_EQ(filesIn("."), std::set<std::string>{"pipe.dat"});
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace kavren::test
