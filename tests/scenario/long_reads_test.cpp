// A data file with a line of gigabytes: the editor's load and the computation give way to
// Ctrl-Break and to signals in the middle of the line, and the title screen's look at the
// first line does not read it at all.
#include <csignal>
#include <filesystem>

#include "support/program_run.h"

namespace kavren::test {
namespace {

// A valid file whose project name is 4 GB of zeros; after it the rest of a header.
void writeLongLineFile(const std::string& name) {
    writeSparseFile(name, "KAVREN89.2\r\n", FourGigabytes, "\r\nA\r\nU\r\n0.5\r\n");
}

std::vector<std::string> filesHere() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class LongReads : public ProgramRun {};

TEST_F(LongReads, EditAndSendGiveWayToABreakOrASignalInTheMiddleOfALine) {
    struct Case {
        const char* description;
        const char* menuKey;
        int signal;  // 0: Ctrl-Break
        int exitCode;
    };
    // clang-format off
    const Case cases[] = {
        {"Ctrl-Break while the editor loads", "e", 0, 255},
        {"SIGTERM while the editor loads", "e", SIGTERM, 143},
        {"Ctrl-Break while the computation reads", "s", 0, 255},
        {"SIGTERM while the computation reads", "s", SIGTERM, 143},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        writeLongLineFile("LONG.DAT");
        device.type(std::string("long.dat\r") + c.menuKey);
        // At the 1000th look at the keyboard: some 64 MB into the line.
        device.interruptWhileBusy(1000, c.signal);
        EXPECT_EQ(run(), c.exitCode);
        EXPECT_EQ(device.keysLeft(), 0u);
        if (c.signal == 0) {
            EXPECT_NE(shown().find("^C"), std::string::npos) << shown();
        }
        EXPECT_EQ(filesHere(), std::vector<std::string>{"LONG.DAT"});
        EXPECT_EQ(std::filesystem::file_size("LONG.DAT"), FourGigabytes + 13);
    }
}

TEST_F(LongReads, AFileOfOneEndlessLineIsRefusedAtTheTitleScreen) {
    writeSparseFile("ZEROS.DAT", "", FourGigabytes);
    device.type("zeros.dat\r");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_NE(shown().find("This file exists, but is not a valid KAVREN data file"),
              std::string::npos);
}

}  // namespace
}  // namespace kavren::test
