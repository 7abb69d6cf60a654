/*
 * Types a data file's name at the title screen and checks what the program makes of a file that
 * already exists. The parameterised test writes one content per case and expects either the menu
 * of actions or the rejection message, with the name highlighted in both. The other tests type on
 * past that point, back to the title screen or into a recorded call of the editor or the
 * computation. The files and the keys must be in place before run(), which plays the script;
 * screen, beeps and calls are read afterwards.
 */
#include <ostream>

#include "startup_fixture.h"

namespace kavren::test {
namespace {

// Entry i is expected on screen row 12 + i, so the empty entries count: they put the RETURN line,
// entry 7, on row 19.
const std::vector<std::string> RejectionLines = {
    "This file exists, but is not a valid KAVREN data file; or its version number",
    "is not compatible with the present release of KAVREN.",
    "",
    "Find the correct data file name and try again.",
    "Or enter a new data file using this version of KAVREN.",
    "",
    "",
    "RETURN to continue...",
};

// Screen rows compare as full 80-column texts. The text must not be longer than 80, or the
// unsigned subtraction wraps round and the string constructor throws.
std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

struct FileCase {
    std::string description;
    std::string content;
    bool accepted;
    friend std::ostream& operator<<(std::ostream& out, const FileCase& c) {
        return out << c.description;
    }
};

class ExistingFile : public StartupScenario, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ExistingFile, TagLineDecides) {
    const FileCase& c = GetParam();
    writeFile("DEMO.DAT", c.content);
    device.type("demo.dat\r");
    EXPECT_EQ(run(), std::nullopt);

    // The name, highlighted with three blanks each side, on row 9.
    EXPECT_EQ(rowText(device.lastShown(), 9), padded(std::string(9, ' ') + "   DEMO.DAT   "));
    // Nine blanks put the field at column 10, and 3 + 8 + 3 characters end it at column 23.
    // Columns 9 and 24 are checked as its outer neighbours.
    EXPECT_TRUE(allAttributes(device.lastShown(), 10, 9, 23, 9, Emphasis));
    EXPECT_EQ(attributeAt(device.lastShown(), 24, 9), Normal);
    EXPECT_EQ(attributeAt(device.lastShown(), 9, 9), Normal);
    for (int r : {1, 8, 10, 11}) {
        EXPECT_EQ(rowText(device.lastShown(), r), std::string(80, ' ')) << r;
    }

    if (c.accepted) {
        EXPECT_EQ(row(12), padded("          Do what with this file ?"));
        EXPECT_EQ(device.beeps(), 0);
    } else {
        for (std::size_t i = 0; i < RejectionLines.size(); ++i) {
            EXPECT_EQ(row(12 + static_cast<int>(i)), padded(RejectionLines[i])) << i;
        }
        EXPECT_TRUE(allAttributes(screen(), 1, 12, 80, 25, Normal));
        EXPECT_EQ(device.beeps(), 1);
        // The bell sounded after the last line of the message was written.
        EXPECT_EQ(screen().cursorColumn, 22);
        // The RETURN line has 21 characters, so the cursor rests in column 22.
        EXPECT_EQ(screen().cursorRow, 19);
    }
    EXPECT_EQ(contentOf("DEMO.DAT"), c.content);
    EXPECT_EQ(filesIn("."), std::set<std::string>{"DEMO.DAT"});
}

// CR, LF or the end of the file may end the tag, but the line itself must match exactly, in case,
// blanks and length. The descriptions become test names, so they must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Tags, ExistingFile,
    ::testing::Values(FileCase{"TagAndMoreLines", "KAVREN89.2\r\nProject\r\nAssessment\r\n", true},
                      FileCase{"TagOnly", "KAVREN89.2\r\n", true},
                      FileCase{"TagEndedByCROnly", "KAVREN89.2\rProject\r", true},
                      FileCase{"TagWithoutLineEnd", "KAVREN89.2", true},
                      FileCase{"TagInLowerCase", "kavren89.2\r\nProject\r\n", false},
                      FileCase{"TagAndBlank", "KAVREN89.2 \r\n", false},
                      FileCase{"BlankAndTag", " KAVREN89.2\r\n", false},
                      FileCase{"EmptyFirstLine", "\r\nKAVREN89.2\r\n", false},
                      FileCase{"EmptyFile", "", false},
                      FileCase{"TwentyCharactersBeginningWithTheTag", "KAVREN89.2ABCDEFGHIJ\r\n",
                               false},
                      FileCase{"TagEndedByLFOnly", "KAVREN89.2\nProject\n", true},
                      FileCase{"OtherVersion", "KAVREN89.1\r\n", false},
                      FileCase{"ShorterTag", "KAVREN89.\r\n", false}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.description; });

// The second line only answers the RETURN prompt; were it taken as a file name, the title screen
// would not be empty again.
TEST_F(StartupScenario, RejectedFileLeadsBackToTheTitleScreen) {
    writeFile("BAD.DAT", "something else\r\n");
    device.type("bad.dat\rwhatever\r");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_TRUE(showsEmptyTitleScreen());
    EXPECT_EQ(device.beeps(), 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(StartupScenario, RejectionWaitsForALineEchoedAfterIt) {
    writeFile("BAD.DAT", "");
    device.type("bad.dat\rabc");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(row(19), padded("RETURN to continue...abc"));
    EXPECT_EQ(attribute(22, 19), Normal);
}

TEST_F(StartupScenario, LowerCaseFileOnDiskIsOpenedAndHandedOnUpperCased) {
    writeFile("demo.dat", ValidFile);
    device.type("demo.dat\re");
    EXPECT_EQ(run(), EditorExit);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "DEMO.DAT");
    EXPECT_EQ(textAt(calls[0].screen, 10, 9, 14), "   DEMO.DAT   ");
    EXPECT_EQ(filesIn("."), std::set<std::string>{"demo.dat"});
    EXPECT_EQ(contentOf("demo.dat"), ValidFile);
}

// The typed Y finds the file's y, while digits, hyphen and underscore pass through unchanged.
TEST_F(StartupScenario, CharactersOtherThanLettersAreKept) {
    writeFile("x-1_y.dat", ValidFile);
    device.type("x-1_Y.dat\rs");
    EXPECT_EQ(run(), ComputationExit);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "X-1_Y.DAT");
}

}  // namespace
}  // namespace kavren::test
