#include <clocale>
#include <set>
#include <string>

#include "base/text_output.h"
#include "shell/batch_computation.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

std::string golden(const std::string& name) {
    return readBytes(std::string(KAVREN_TESTS_DIR) + "/compute/data/" + name);
}

// The program under a UTF-8 locale, as on most desktops: the names it types in code
// page 437 reach the file system in UTF-8, and what it reports is shown in UTF-8.
class Utf8Names : public ProgramRun {
  protected:
    void SetUp() override {
        ProgramRun::SetUp();
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
            GTEST_SKIP() << "no C.UTF-8 locale";
        }
    }
    void TearDown() override {
        std::setlocale(LC_CTYPE, "C");
        ProgramRun::TearDown();
    }
};

// "DÉMO" typed: É is code page 437's 0x90, and the file system spells it C3 89.
const std::string TypedDemo = "D\x90MO";
const std::string SpelledDemo = "D\xC3\x89MO";

TEST_F(Utf8Names, ATypedLetterOutsideAsciiOpensTheFileOfItsUnicodeName) {
    writeFile(SpelledDemo + ".DAT", golden("ONE.DAT"));
    device.type(TypedDemo + ".dat\rs");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(filesIn("."), (std::set<std::string>{SpelledDemo + ".DAT", SpelledDemo + ".KVL",
                                                   SpelledDemo + ".AGG"}));
    EXPECT_EQ(contentOf(SpelledDemo + ".DAT"), golden("ONE.DAT"));
    EXPECT_EQ(contentOf(SpelledDemo + ".AGG"), golden("ONE.AGG"));
    // The screen names the outputs as they were typed, in the console's characters.
    EXPECT_EQ(textAt(console.screen(), 27, 8, 8), TypedDemo + ".KVL");
    EXPECT_EQ(textAt(console.screen(), 27, 10, 8), TypedDemo + ".AGG");
}

TEST_F(Utf8Names, ANewFileIsSavedUnderItsUnicodeName) {
    device.type(TypedDemo + ".dat\ry");
    device.press(0x1b);  // the header page, then the leave menu
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(filesIn("."), std::set<std::string>{SpelledDemo + ".DAT"});
    EXPECT_EQ(contentOf(SpelledDemo + ".DAT").substr(0, 12), "KAVREN89.2\r\n");
}

// The detail line of the report shows what is no printing character of the locale as \xNN:
// here a CSI (0x9B) that would clear a terminal's screen and a lone byte; É stays.
TEST_F(Utf8Names, TheReportsDetailLineShowsNoRawControlBytes) {
    writeFile("BAD.DAT",
              "KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\nPart\r\n1\x9B"
              "2J\xFF\xC3\x89\r\n2\r\n3\r\n");
    device.type("bad.dat\rs");
    EXPECT_EQ(run(), 106);
    EXPECT_EQ(outcome.report,
              "Runtime error 106 at readNumber.\nnot a number: 1\\x9B2J\\xFF\xC3\x89\n");
}

TEST_F(Utf8Names, AFailedSaveNamesTheFileInTheConsolesCharacters) {
    std::filesystem::create_directory("sub");
    device.type("sub/" + TypedDemo + ".dat\ry");
    device.press(0x1b);
    device.type("xq");
    // The directory is gone when X saves: the save fails, and the leave menu says why.
    device.beforeRead = [this] {
        if (device.keysLeft() == 2) {
            std::filesystem::remove_all("sub");
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(textAt(device.screensAtRead.back(), 20, 22, 39),
              "No such file or directory: SUB/" + TypedDemo + ".DAT");
    EXPECT_TRUE(filesIn(".").empty());
}

// A name on the command line is already spelled as the file system spells it: it names the
// same files as the same name typed, and the lines name them as the locale writes them.
TEST_F(Utf8Names, ANameOnTheCommandLineReachesTheSameFiles) {
    writeFile(SpelledDemo + ".DAT", golden("ONE.DAT"));
    HeldText errors;
    EXPECT_EQ(computeFiles({"d\xC3\x89mo.dat"}, clock, errors), 0);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{SpelledDemo + ".DAT", SpelledDemo + ".KVL",
                                                   SpelledDemo + ".AGG"}));
    EXPECT_EQ(contentOf(SpelledDemo + ".AGG"), golden("ONE.AGG"));
    EXPECT_NE(errors.text().find("  Output summary file : " + SpelledDemo + ".KVL\n"),
              std::string::npos)
        << errors.text();
}

}  // namespace
}  // namespace kavren::test
