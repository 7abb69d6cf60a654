#include <string>

#include "data/assessment.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

std::string dataFileWith(int components) {
    std::string bytes = ValidFile;
    for (int k = 1; k <= components; ++k) {
        bytes += "Part " + std::to_string(k) + "\r\n1\r\n2\r\n3\r\n";
    }
    return bytes;
}

class EditorEntry : public ProgramRun {};

TEST_F(EditorEntry, RefusesAFileWithMoreComponentsThanItCanKeep) {
    const std::string bytes = dataFileWith(MaxComponents + 1);
    writeBytes("BIG.DAT", bytes);
    device.type("big.dat\re");
    EXPECT_EQ(run(), 1);
    // The notice goes on on the next row between two words.
    EXPECT_EQ(shown(6, 7),
              "BIG.DAT holds more than 992 components; KAVREN cannot edit it. The file is\n"
              "unchanged.");
    EXPECT_EQ(readBytes("BIG.DAT"), bytes);
}

TEST_F(EditorEntry, AFileAtTheLimitIsNotRefused) {
    const std::string bytes = dataFileWith(MaxComponents);
    writeBytes("FULL.DAT", bytes);
    device.type("full.dat\re\x1bq");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(row(6).find("more than 992"), std::string::npos);
    // The editor opened it (the header page awaited the Escape), and quit without saving.
    EXPECT_EQ(textAt(device.screensAtRead.at(10), 1, 1, 18), "  Editing file :  ");
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(readBytes("FULL.DAT"), bytes);
}

}  // namespace
}  // namespace kavren::test
