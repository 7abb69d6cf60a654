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
    // The notice wraps onto the next row.
    EXPECT_EQ(shown(6, 7),
              "BIG.DAT holds more than 992 components; KAVREN cannot edit it. The file is uncha\n"
              "nged.");
    EXPECT_EQ(readBytes("BIG.DAT"), bytes);
}

TEST_F(EditorEntry, AFileAtTheLimitIsNotRefused) {
    const std::string bytes = dataFileWith(MaxComponents);
    writeBytes("FULL.DAT", bytes);
    device.type("full.dat\re");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(row(6).find("more than 992"), std::string::npos);
    EXPECT_EQ(readBytes("FULL.DAT"), bytes);
}

}  // namespace
}  // namespace kavren::test
