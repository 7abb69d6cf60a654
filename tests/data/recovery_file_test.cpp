#include "data/recovery_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/program_end.h"
#include "data/data_file_text.h"
#include "data/fixtures.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

using test::crlfLines;
using test::makeComponent;
using test::TempDir;

TEST(RecoveryFileName, TakesThePlaceOfTheExtensionOfTheLastPart) {
    struct Case {
        const char* data;
        int number;
        const char* recovery;
    } cases[] = {
        {"DEMO.DAT", 0, "DEMO.SAV"},
        {"DEMO", 0, "DEMO.SAV"},
        {"DEMO.DAT", 1, "DEMO.SAV1"},
        {"DEMO.DAT", 99, "DEMO.SAV99"},
        {"A.B.C", 0, "A.B.SAV"},
        {"V1.2/DEMO", 0, "V1.2/DEMO.SAV"},
        {"V1.2/DEMO.DAT", 2, "V1.2/DEMO.SAV2"},
        {".DAT", 0, ".SAV"},
        {"DEMO.", 0, "DEMO.SAV"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recoveryFileName(c.data, c.number), c.recovery) << c.data << " " << c.number;
    }
}

Assessment sample() {
    Assessment assessment;
    assessment.projectName = "Bridge";
    assessment.units = "kUSD";
    assessment.dependency = "0.5";
    assessment.components[3] = makeComponent("Steel", "1", "2", "3");
    return assessment;
}

TEST(RecoveryFile, HoldsTheAssessmentInTheDataFileFormat) {
    TempDir dir;
    const Assessment assessment = sample();
    EXPECT_EQ(writeRecoveryFile(dir.file("DEMO.DAT"), assessment), dir.file("DEMO.SAV"));
    EXPECT_EQ(dir.read("DEMO.SAV"),
              crlfLines({"KAVREN89.2", "Bridge", "", "kUSD", "0.5", "Steel", "1", "2", "3"}));
    EXPECT_EQ(dataFileText(assessment), dir.read("DEMO.SAV"));
}

TEST(RecoveryFile, IsReadableByNoMoreThanTheDataFile) {
    TempDir dir;
    const mode_t oldMask = ::umask(022);
    struct Case {
        unsigned dataMode;  // 0: no data file yet
        unsigned expected;
    } cases[] = {{0600, 0600}, {0640, 0640}, {0666, 0644}, {0, 0644}, {0400, 0400}};
    for (const Case& c : cases) {
        for (const std::string& name : dir.entries()) {
            std::remove(dir.file(name).c_str());
        }
        if (c.dataMode != 0) {
            dir.write("DEMO.DAT", "data");
            ::chmod(dir.file("DEMO.DAT").c_str(), c.dataMode);
        }
        const std::string name = writeRecoveryFile(dir.file("DEMO.DAT"), sample());
        struct stat info;
        ASSERT_EQ(::stat(name.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected) << std::oct << c.dataMode;
    }
    ::umask(oldMask);
}

TEST(RecoveryFile, TakesTheFirstFreeNameAndGivesUpWhenAllAreTaken) {
    TempDir dir;
    dir.write("DEMO.SAV", "taken");
    dir.write("DEMO.SAV1", "taken");
    EXPECT_EQ(writeRecoveryFile(dir.file("DEMO.DAT"), sample()), dir.file("DEMO.SAV2"));
    for (int n = 3; n <= MaxRecoveryNumber; ++n) {
        dir.write("DEMO.SAV" + std::to_string(n), "taken");
    }
    try {
        writeRecoveryFile(dir.file("DEMO.DAT"), sample());
        ADD_FAILURE() << "every name is taken";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, EEXIST);
        EXPECT_EQ(error.location, "writeRecoveryFile");
    }
    EXPECT_EQ(dir.read("DEMO.SAV"), "taken");
    EXPECT_EQ(dir.read("DEMO.SAV99"), "taken");
}

TEST(FindRecoveryFile, FindsNoneTheDataFileItselfOrTheOneWrittenLast) {
    TempDir dir;
    EXPECT_EQ(findRecoveryFile(dir.file("DEMO.DAT")), std::nullopt);
    dir.write("DEMO.SAV", "data");
    // A data file named like its own recovery file is not offered to itself.
    EXPECT_EQ(findRecoveryFile(dir.file("DEMO.SAV")), std::nullopt);
    EXPECT_EQ(findRecoveryFile(dir.file("DEMO.DAT")), dir.file("DEMO.SAV"));
    dir.write("DEMO.SAV1", "data");
    EXPECT_EQ(findRecoveryFile(dir.file("DEMO.SAV")), dir.file("DEMO.SAV1"));
}

}  // namespace
}  // namespace kavren::test
