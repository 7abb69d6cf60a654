#include "editor/leave_menu.h"

#include <cerrno>
#include <string>

#include "editor/editor_fixture.h"

namespace kavren::test {
namespace {

TEST(LeaveChoice, TheFourLettersInEitherCaseAndNothingElse) {
    EXPECT_EQ(leaveChoiceOf('E'), LeaveChoice::ReturnToEditing);
    EXPECT_EQ(leaveChoiceOf('e'), LeaveChoice::ReturnToEditing);
    EXPECT_EQ(leaveChoiceOf('S'), LeaveChoice::SendToComputation);
    EXPECT_EQ(leaveChoiceOf('s'), LeaveChoice::SendToComputation);
    EXPECT_EQ(leaveChoiceOf('X'), LeaveChoice::ExitAndSave);
    EXPECT_EQ(leaveChoiceOf('x'), LeaveChoice::ExitAndSave);
    EXPECT_EQ(leaveChoiceOf('Q'), LeaveChoice::QuitWithoutSaving);
    EXPECT_EQ(leaveChoiceOf('q'), LeaveChoice::QuitWithoutSaving);
    for (int code = 0; code <= 255; ++code) {
        if (std::string("EeSsXxQq").find(static_cast<char>(code)) == std::string::npos) {
            EXPECT_EQ(leaveChoiceOf(static_cast<std::uint8_t>(code)), std::nullopt) << code;
        }
    }
}

TEST(BadKeyMessage, TheUpperCasedCharacterBetweenQuotes) {
    const std::pair<std::uint8_t, std::string> cases[] = {
        {'z', "Bad key \"Z\""},
        {'Z', "Bad key \"Z\""},
        {'1', "Bad key \"1\""},
        {' ', "Bad key \" \""},
        {0xE4, "Bad key \"\xE4\""},
        {27, "Bad key \"\x1b\""},
        {0, std::string("Bad key \"\0\"", 11)},
        // What the screen would act on instead of showing stands as a blank.
        {7, "Bad key \" \""},
        {8, "Bad key \" \""},
        {10, "Bad key \" \""},
        {13, "Bad key \" \""},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_EQ(badKeyMessage(code), message) << int{code};
    }
}

TEST(SaveFailure, TheRunTimeErrorAndItsDetail) {
    EXPECT_EQ(saveFailureLines(RuntimeError{13, "saveAssessment", "Permission denied: DEMO.DAT"},
                               LocaleCharset::utf8()),
              (std::vector<std::string>{"Runtime error 13 at saveAssessment.",
                                        "Permission denied: DEMO.DAT"}));
    EXPECT_EQ(saveFailureLines(RuntimeError{203, "saveAssessment", ""}, LocaleCharset::utf8()),
              std::vector<std::string>{"Runtime error 203 at saveAssessment."});
}

// The detail names the file as the file system spells it; the menu shows it in the
// console's characters, and what is no character as \xNN, as the report after the end does.
TEST(SaveFailure, TheFileNameInTheConsolesCharacters) {
    struct Case {
        std::string detail;
        LocaleCharset charset;
        std::string shown;
    };
    const Case cases[] = {
        {"Permission denied: D\xC3\x89MO.DAT", LocaleCharset::utf8(),
         "Permission denied: D\x90MO.DAT"},
        {"Permission denied: D\xC3\x89MO.DAT", LocaleCharset::ascii(),
         "Permission denied: D\\xC3\\x89MO.DAT"},
        {"No such file: A\x9B"
         "2J\x07.DAT",
         LocaleCharset::utf8(), "No such file: A\\x9B2J\\x07.DAT"},
        {"No such file: \xE2\x82\xAC.DAT", LocaleCharset::utf8(),
         "No such file: \\xE2\\x82\\xAC.DAT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saveFailureLines(RuntimeError{13, "saveAssessment", c.detail}, c.charset).at(1),
                  c.shown)
            << c.detail;
    }
}

TEST(SaveFailure, ShownBelowTheMenuWithoutTouchingIt) {
    FramedConsole f;
    drawLeaveMenu(f.console);
    const Screen menu = f.screen();
    showSaveFailure(f.console,
                    RuntimeError{EACCES, "saveAssessment", "Permission denied: DEMO.DAT"});
    EXPECT_EQ(screenText(f.screen(), 3, 23),
              "\n\n\n\n"
              "                   Do what with this file ?\n\n\n"
              "                       E = Return to editing\n\n"
              "                       S = Send to the assessment program\n\n"
              "                       X = Exit and save file\n\n"
              "                       Q = Quit without saving\n\n\n"
              "                   Select one :\n\n"
              "                   Runtime error 13 at saveAssessment.\n"
              "                   Permission denied: DEMO.DAT\n"
              "                            File not saved - edits kept");
    EXPECT_EQ(attributePicture(f.screen(), 23, 23),
              std::string(26, '.') + std::string(31, '*') + std::string(23, '.'));
    EXPECT_EQ(f.device.beeps(), 1);
    EXPECT_EQ(f.console.cursorColumn(), 33);
    EXPECT_EQ(f.console.cursorRow(), 17);
    for (int r = 1; r <= 19; ++r) {
        EXPECT_EQ(rowText(f.screen(), r), rowText(menu, r)) << r;
    }
}

TEST(SaveFailure, ALongLineStartsAtTheLeftAndIsCutBeforeTheLastColumn) {
    FramedConsole f;
    drawLeaveMenu(f.console);
    const std::string path = "/" + std::string(70, 'd') + "/DEMO.DAT";
    const std::string detail = "Permission denied: " + path;
    showSaveFailure(f.console, RuntimeError{EACCES, "saveAssessment", detail});
    EXPECT_EQ(rowText(f.screen(), 22), detail.substr(0, 79) + " ");
    // A second failure replaces the first report.
    showSaveFailure(f.console, RuntimeError{ENOENT, "saveAssessment", "No such file: X"});
    EXPECT_EQ(rowText(f.screen(), 21),
              std::string(19, ' ') + "Runtime error 2 at saveAssessment." + std::string(27, ' '));
    EXPECT_EQ(rowText(f.screen(), 22),
              std::string(19, ' ') + "No such file: X" + std::string(46, ' '));
    EXPECT_EQ(f.device.beeps(), 2);
}

}  // namespace
}  // namespace kavren::test
