#include <algorithm>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace kavren::test {
namespace {

std::string golden(const std::string& name) {
    return readBytes(std::string(KAVREN_TESTS_DIR) + "/compute/data/" + name);
}

std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// S in the main menu hands the typed name, upper-cased, to the computation run,
// which ends the program with exit code 0 and leaves both files.
class MenuSend : public ProgramRun {};

TEST_F(MenuSend, SendInTheMainMenuRunsTheComputation) {
    writeFile("ONE.DAT", golden("ONE.DAT"));
    device.type("one.dat\rs");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(contentOf("ONE.KVL"), golden("ONE.KVL"));
    EXPECT_EQ(contentOf("ONE.AGG"), golden("ONE.AGG"));
    EXPECT_EQ(shown(),
              "\n\n\n\n\n"
              "Writing output \xe2\x96\xa0\n"
              "\n"
              "  Output summary file :   ONE.KVL\n"
              "\n"
              "Aggregation data file :   ONE.AGG\n"
              "\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    EXPECT_EQ(row(8), padded("  Output summary file :   ONE.KVL  "));
    EXPECT_EQ(colours(8, 8), std::string(24, '.') + std::string(11, '#') + std::string(45, '.'));
}

TEST_F(MenuSend, ABadNumberEndsWithTheRuntimeErrorReport) {
    writeFile("BAD.DAT", "KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\nPart\r\n1,5\r\n2\r\n3\r\n");
    device.type("bad.dat\rs");
    EXPECT_EQ(run(), 106);
    EXPECT_EQ(outcome.report, "Runtime error 106 at readNumber.\nnot a number: 1,5\n");
}

// The screen reaches the terminal before the run waits for its files, not only at its end:
// "Computing " is shown before the data file is read and before any output exists.
TEST_F(MenuSend, TheScreenIsShownBeforeTheFilesAreUsed) {
    writeFile("ONE.DAT", golden("ONE.DAT"));
    std::vector<std::string> rowsSix;
    device.onShow = [&rowsSix](const Screen& screen) {
        const bool noOutputs = !filesIn(".").contains("ONE.KVL");
        rowsSix.push_back(rowText(screen, 6).substr(0, 16) + (noOutputs ? "|none" : "|outputs"));
    };
    device.type("one.dat\rs");
    EXPECT_EQ(run(), 0);
    ASSERT_FALSE(rowsSix.empty());
    EXPECT_NE(std::find(rowsSix.begin(), rowsSix.end(), "Computing       |none"), rowsSix.end());
    EXPECT_NE(std::find(rowsSix.begin(), rowsSix.end(), "Writing output \xfe|none"), rowsSix.end())
        << "the last mark is shown before the outputs are written";
}

}  // namespace
}  // namespace kavren::test
