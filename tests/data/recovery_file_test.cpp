/*
 * Runs the recovery file functions against real files: a name is built from the data file's name,
 * a file is written under the first free one, and the newest is found, loaded and removed.
 * Finding, loading and removing must agree on what counts as a recovery file, so several tests put
 * the same laid file through all three. The two sample texts differ in their first line alone,
 * which lets a test lay either a real recovery or a near miss. Tests about age stamp the files
 * after writing them, since a later write would replace the stamp.
 */
#include "data/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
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

// The suffix goes after the extension instead of replacing it, so DEMO.DAT and DEMO.OLD never
// share a recovery name. Number 0 adds no digit: 0 gives DEMO.DAT.SAV, 1 gives DEMO.DAT.SAV1. Dots
// in a directory part, as in V1.2/DEMO, play no role.
TEST(RecoveryFileName, AddsSavToTheWholeNameOfTheDataFile) {
    struct Case {
        const char* data;
        int number;
        const char* recovery;
    } cases[] = {
        // clang-format off
        {"DEMO.DAT", 0, "DEMO.DAT.SAV"},
        {"DEMO.OLD", 0, "DEMO.OLD.SAV"},
        {"DEMO", 0, "DEMO.SAV"},
        {"DEMO.DAT", 1, "DEMO.DAT.SAV1"},
        {"DEMO.DAT", 99, "DEMO.DAT.SAV99"},
        {"A.B.C", 0, "A.B.C.SAV"},
        {"V1.2/DEMO", 0, "V1.2/DEMO.SAV"},
        {"V1.2/DEMO.DAT", 2, "V1.2/DEMO.DAT.SAV2"},
        {"DEMO.SAV", 0, "DEMO.SAV.SAV"},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recoveryFileName(c.data, c.number), c.recovery) << c.data << " " << c.number;
    }
}

// Fills slot 3 and leaves the slots before it empty. The expected texts have Steel directly after
// the header lines, so empty slots are skipped in the file and a slot's index is not stored.
Assessment sample() {
    Assessment assessment;
    assessment.projectName = "Bridge";
    assessment.units = "kUSD";
    assessment.dependency = "0.5";
    assessment.components[3] = makeComponent("Steel", "1", "2", "3");
    return assessment;
}

// The empty third line stands for a field that sample() leaves unset: an empty header field still
// takes its line, or the lines after it would be read as the wrong fields.
const std::string SampleRecovery =
    crlfLines({"KAVREN89.2 RECOVERY", "Bridge", "", "kUSD", "0.5", "Steel", "1", "2", "3"});
const std::string SampleData =
    crlfLines({"KAVREN89.2", "Bridge", "", "kUSD", "0.5", "Steel", "1", "2", "3"});

// Sets access and modification time alike, on a link itself and not on its target. The assertion
// ends this helper only; the calling test runs on with the failure recorded.
void setWritten(const std::string& path, time_t seconds, long nanoseconds) {
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(RecoveryFile, HoldsTheRecoveryTagAndThenTheDataFileFormat) {
    TempDir dir;
    const Assessment assessment = sample();
    EXPECT_EQ(writeRecoveryFile(dir.file("DEMO.DAT"), assessment), dir.file("DEMO.DAT.SAV"));
    EXPECT_EQ(dir.read("DEMO.DAT.SAV"), SampleRecovery);
    EXPECT_EQ(recoveryFileText(assessment), SampleRecovery);
    EXPECT_EQ(dataFileText(assessment), SampleData);

    // The loaded assessment is written out again as a data file, which compares all fields at once
    // and shows that the recovery tag does not travel with the contents.
    Assessment loaded;
    struct timespec written {};
    EXPECT_EQ(loadRecoveryFile(dir.file("DEMO.DAT.SAV"), loaded, written), 0);
    EXPECT_EQ(dataFileText(loaded), SampleData);
}

// The new file gets the data file's permission bits less those the process mask takes away: 0666
// under mask 022 gives 0644, while 0600 and 0400 pass unchanged. With no data file, the result is
// 0644.
TEST(RecoveryFile, IsReadableByNoMoreThanTheDataFile) {
    TempDir dir;
    // A fixed mask keeps the expected modes independent of the environment. It belongs to the
    // whole process, so the old one is kept to be put back.
    const mode_t oldMask = ::umask(022);
    struct Case {
        unsigned dataMode;  // 0: no data file yet
        unsigned expected;
    } cases[] = {{0600, 0600}, {0640, 0640}, {0666, 0644}, {0, 0644}, {0400, 0400}};
    for (const Case& c : cases) {
        // Each case starts from an empty directory: the case without a data file needs the
        // previous DEMO.DAT gone.
        for (const std::string& name : dir.entries()) {
            std::remove(dir.file(name).c_str());
        }
        if (c.dataMode != 0) {
            // Set after the file exists, because chmod is not subject to the mask; a mode given at
            // creation would turn 0666 into 0644 before the test began.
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

TEST(RecoveryFile, TakesTheFirstFreeNameUpToTheLastAndGivesUpWhenAllAreTaken) {
    TempDir dir;
    dir.write("DEMO.DAT.SAV", "taken");
    dir.write("DEMO.DAT.SAV1", "taken");
    EXPECT_EQ(writeRecoveryFile(dir.file("DEMO.DAT"), sample()), dir.file("DEMO.DAT.SAV2"));
    // SAV2 was just written, so filling starts at 3; stopping below the maximum leaves SAV99 as
    // the one free name.
    for (int n = 3; n < MaxRecoveryNumber; ++n) {
        dir.write("DEMO.DAT.SAV" + std::to_string(n), "taken");
    }
    // Every name but the last is taken.
    EXPECT_EQ(writeRecoveryFile(dir.file("DEMO.DAT"), sample()), dir.file("DEMO.DAT.SAV99"));
    EXPECT_EQ(dir.read("DEMO.DAT.SAV99"), SampleRecovery);
    // With all 100 names in use, from SAV to SAV99, the write throws instead of replacing a file.
    // The checks after it show that the first, a middle and the last file kept their contents.
    try {
        writeRecoveryFile(dir.file("DEMO.DAT"), sample());
        ADD_FAILURE() << "every name is taken";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, EEXIST);
        EXPECT_EQ(error.location, "writeRecoveryFile");
    }
    EXPECT_EQ(dir.read("DEMO.DAT.SAV"), "taken");
    EXPECT_EQ(dir.read("DEMO.DAT.SAV98"), "taken");
    EXPECT_EQ(dir.read("DEMO.DAT.SAV99"), SampleRecovery);
}

TEST(RecoveryFile, ANameBeyondTheFileSystemsLimitIsRefusedAndTakesNoOtherName) {
    // The data file's name part of 250 bytes: DEMO...SAV (254) and SAV1 (255) fit, SAV10 not.
    TempDir dir;
    const std::string data = dir.file(std::string(246, 'D') + ".DAT");
    dir.write(std::string(246, 'D') + ".DAT", SampleData);
    EXPECT_EQ(writeRecoveryFile(data, sample()), data + ".SAV");
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(writeRecoveryFile(data, sample()), data + ".SAV" + std::to_string(n));
    }
    try {
        writeRecoveryFile(data, sample());
        ADD_FAILURE() << "the name is too long";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, ENAMETOOLONG);
    }
    // The data file, SAV and SAV1 to SAV9 make 11 entries, so the refused write left nothing
    // behind.
    EXPECT_EQ(dir.entries().size(), 11u);
    // Names past the limit must not disturb the search or the removal: both still reach the ten
    // files that fit.
    ASSERT_TRUE(findRecoveryFile(data));
    removeRecoveriesUpTo(data, {0x7fffffff, 0});
    EXPECT_EQ(dir.entries(), std::vector<std::string>{std::string(246, 'D') + ".DAT"});
    // Here even the first recovery name is too long, 255 + 4 = 259 bytes, which counts as nothing
    // found and not as an error.
    EXPECT_EQ(findRecoveryFile(dir.file(std::string(255, 'E'))), std::nullopt);
}

// What lies under DEMO.DAT's first recovery name in each case, and whether it is trusted.
struct Lying {
    const char* what;
    void (*lay)(const TempDir& dir);
    // The one expectation for finding, loading and removing alike.
    bool trusted;
};

const Lying Layings[] = {
    // clang-format off
    {"a recovery file", [](const TempDir& d) { d.write("DEMO.DAT.SAV", SampleRecovery); }, true},
    {"in another case", [](const TempDir& d) { d.write("demo.dat.sav", SampleRecovery); }, true},
    {"a data file", [](const TempDir& d) { d.write("DEMO.DAT.SAV", SampleData); }, false},
    {"a text file", [](const TempDir& d) { d.write("DEMO.DAT.SAV", "shopping list\r\n"); }, false},
    {"an empty file", [](const TempDir& d) { d.write("DEMO.DAT.SAV", ""); }, false},
    {"a longer first line", [](const TempDir& d) {
         // The first line has to equal the tag as a whole; beginning with it is not enough.
         d.write("DEMO.DAT.SAV", "KAVREN89.2 RECOVERYX\r\nBridge\r\n"); }, false},
    {"the tag without its line end", [](const TempDir& d) {
         // The end of the file closes the tag line as well as a line end does.
         d.write("DEMO.DAT.SAV", "KAVREN89.2 RECOVERY"); }, true},
    {"a link to another recovery file", [](const TempDir& d) {
         d.write("DEMO.OLD.SAV", SampleRecovery);
         std::filesystem::create_symlink("DEMO.OLD.SAV", d.file("DEMO.DAT.SAV")); }, false},
    {"a directory", [](const TempDir& d) {
         std::filesystem::create_directory(d.file("DEMO.DAT.SAV"));
         d.write("DEMO.DAT.SAV/x", SampleRecovery); }, false},
    {"another data file's recovery", [](const TempDir& d) {
         // Neither the recovery of DEMO.OLD nor a name built without the extension counts for
         // DEMO.DAT.
         d.write("DEMO.OLD.SAV", SampleRecovery); d.write("DEMO.SAV", SampleRecovery); }, false},
    // clang-format on
};

TEST(FindRecoveryFile, OffersOnlyARegularFileWithTheRecoveryTagUnderTheDataFilesOwnName) {
    for (const Lying& c : Layings) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("DEMO.DAT", SampleData);
        c.lay(dir);
        const std::vector<std::string> before = dir.entries();
        const std::optional<FoundRecovery> found = findRecoveryFile(dir.file("DEMO.DAT"));
        EXPECT_EQ(found.has_value(), c.trusted);
        Assessment loaded;
        struct timespec written {};
        const int load = loadRecoveryFile(dir.file("DEMO.DAT.SAV"), loaded, written);
        EXPECT_EQ(load == 0, c.trusted) << load;
        if (c.trusted) {
            // Holds for the file laid as demo.dat.sav too: the name reported is the one built from
            // the data file's name, and removal by that name still reaches the file.
            EXPECT_EQ(found->name, dir.file("DEMO.DAT.SAV"));
            EXPECT_EQ(removeRecoveryFile(dir.file("DEMO.DAT.SAV")), 0);
        } else {
            // A refused load leaves the assessment as empty as a new one.
            EXPECT_EQ(dataFileText(loaded), dataFileText(Assessment{}));
            EXPECT_NE(removeRecoveryFile(dir.file("DEMO.DAT.SAV")), 0);
            // The limit lies far beyond the laid files' times, so age spares none of them and only
            // the check of what they are keeps them in place.
            removeRecoveriesUpTo(dir.file("DEMO.DAT"), {0x7fffffff, 0});
            EXPECT_EQ(dir.entries(), before);  // nothing removed, the link's target neither
        }
    }
}

// A recovery file of another user (in a shared directory, readable by all) is never
// offered, loaded or removed: anyone who may write the directory could have put it there.
TEST(FindRecoveryFile, AnotherUsersRecoveryFileIsNeverOfferedLoadedOrRemoved) {
    TempDir dir;
    dir.write("DEMO.DAT", SampleData);
    dir.write("DEMO.DAT.SAV", SampleRecovery);
    const std::string name = dir.file("DEMO.DAT.SAV");
    // Readable by all, so that the refusals below come from the owner and not from a failed open.
    ASSERT_EQ(::chmod(name.c_str(), 0644), 0);
    constexpr uid_t Nobody = 65534;
    if (::chown(name.c_str(), Nobody, Nobody) != 0) {
        GTEST_SKIP() << "only root gives a file to another user";
    }
    EXPECT_FALSE(findRecoveryFile(dir.file("DEMO.DAT")).has_value());
    Assessment loaded;
    struct timespec written {};
    EXPECT_EQ(loadRecoveryFile(name, loaded, written), NotARecoveryFile);
    EXPECT_EQ(dataFileText(loaded), dataFileText(Assessment{}));
    EXPECT_EQ(removeRecoveryFile(name), NotARecoveryFile);
    removeRecoveriesUpTo(dir.file("DEMO.DAT"), {0x7fffffff, 0});
    EXPECT_EQ(dir.read("DEMO.DAT.SAV"), SampleRecovery);
}

TEST(FindRecoveryFile, FindsTheLastNameToo) {
    TempDir dir;
    // The names before 99 are all free, so the search may not stop at the first gap.
    dir.write("DEMO.DAT.SAV99", SampleRecovery);
    const std::optional<FoundRecovery> found = findRecoveryFile(dir.file("DEMO.DAT"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, dir.file("DEMO.DAT.SAV99"));
}

// Seconds decide before nanoseconds: 1001 s and 0 ns is later than 1000 s and 999999999 ns. At
// equal times the higher number wins, as the 300 and 300 case shows.
TEST(FindRecoveryFile, OffersTheOneChangedLastToTheNanosecond) {
    struct Case {
        time_t secondsOfSav, secondsOfSav1;
        long nanosOfSav, nanosOfSav1;
        const char* expected;
    } cases[] = {
        // clang-format off
        {1000, 1000, 200, 100, "DEMO.DAT.SAV"},
        {1000, 1000, 100, 200, "DEMO.DAT.SAV1"},
        {1001, 1000, 0, 999999999, "DEMO.DAT.SAV"},
        {1000, 1001, 999999999, 0, "DEMO.DAT.SAV1"},
        {1000, 1000, 300, 300, "DEMO.DAT.SAV1"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TempDir dir;
        dir.write("DEMO.DAT.SAV", SampleRecovery);
        dir.write("DEMO.DAT.SAV1", SampleRecovery);
        dir.write("DEMO.DAT.SAV2", SampleData);  // newer, but no recovery file
        setWritten(dir.file("DEMO.DAT.SAV"), c.secondsOfSav, c.nanosOfSav);
        setWritten(dir.file("DEMO.DAT.SAV1"), c.secondsOfSav1, c.nanosOfSav1);
        const std::optional<FoundRecovery> found = findRecoveryFile(dir.file("DEMO.DAT"));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->name, dir.file(c.expected));
    }
}

// Only a strictly later data file makes the recovery older: against 1000 s and 500 ns, a data file
// at 500 ns does not and one at 501 ns does. A missing data file never does.
TEST(FindRecoveryFile, TellsWhetherTheDataFileChangedSince) {
    struct Case {
        time_t dataSeconds;  // 0: no data file
        long dataNanos;
        bool older;
    } cases[] = {
        {0, 0, false}, {999, 0, false}, {1000, 500, false}, {1000, 501, true}, {2000, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dataSeconds) + "." + std::to_string(c.dataNanos));
        TempDir dir;
        dir.write("DEMO.DAT.SAV", SampleRecovery);
        setWritten(dir.file("DEMO.DAT.SAV"), 1000, 500);
        if (c.dataSeconds != 0) {
            dir.write("DEMO.DAT", SampleData);
            setWritten(dir.file("DEMO.DAT"), c.dataSeconds, c.dataNanos);
        }
        const std::optional<FoundRecovery> found = findRecoveryFile(dir.file("DEMO.DAT"));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->olderThanDataFile, c.older);
        EXPECT_EQ(found->written.tv_sec, 1000);
        EXPECT_EQ(found->written.tv_nsec, 500);
    }
}

TEST(RemoveRecoveries, RemovesTheRecoveryFilesNoNewerThanTheOneLoadedAndNothingElse) {
    TempDir dir;
    dir.write("DEMO.DAT", SampleData);
    dir.write("DEMO.DAT.SAV", SampleRecovery);
    dir.write("DEMO.DAT.SAV1", SampleRecovery);
    dir.write("DEMO.DAT.SAV2", SampleRecovery);
    dir.write("DEMO.DAT.SAV3", SampleData);
    dir.write("DEMO.OLD.SAV", SampleRecovery);
    setWritten(dir.file("DEMO.DAT.SAV"), 1000, 0);
    setWritten(dir.file("DEMO.DAT.SAV1"), 2000, 5);
    setWritten(dir.file("DEMO.DAT.SAV2"), 2000, 6);  // written by another run since
    setWritten(dir.file("DEMO.DAT.SAV3"), 10, 0);
    setWritten(dir.file("DEMO.OLD.SAV"), 10, 0);
    // The limit is inclusive, so SAV1 at exactly 2000 s and 5 ns goes along with SAV, while SAV2
    // stays for being one nanosecond later. SAV3 is old enough but carries the data file tag, and
    // DEMO.OLD.SAV belongs to another data file.
    removeRecoveriesUpTo(dir.file("DEMO.DAT"), {2000, 5});
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"DEMO.DAT", "DEMO.DAT.SAV2", "DEMO.DAT.SAV3",
                                                       "DEMO.OLD.SAV"}));
}

TEST(LoadRecoveryFile, SaysWhyAFileCannotBeLoaded) {
    TempDir dir;
    Assessment loaded;
    struct timespec written {};
    EXPECT_EQ(loadRecoveryFile(dir.file("DEMO.DAT.SAV"), loaded, written), ENOENT);
    std::string many = "KAVREN89.2 RECOVERY\r\nP\r\nA\r\nU\r\n0\r\n";
    // Counting up to and including the maximum makes one component too many, each of four lines
    // after the five header lines.
    for (std::size_t i = 0; i <= MaxComponents; ++i) {
        many += "C\r\n1\r\n2\r\n3\r\n";
    }
    dir.write("DEMO.DAT.SAV", many);
    EXPECT_EQ(loadRecoveryFile(dir.file("DEMO.DAT.SAV"), loaded, written), TooManyRecovered);
    // Going over the limit discards everything read; no part of the components is handed back.
    EXPECT_EQ(componentCount(loaded), 0u);
    // The two special results share one int with the system's error numbers, so they must stay
    // distinct from these. Other values, such as EACCES, get the system's own text.
    EXPECT_EQ(recoveryProblemText(NotARecoveryFile), "it is not a recovery file written by KAVREN");
    EXPECT_EQ(recoveryProblemText(TooManyRecovered), "it holds more than 992 components");
    EXPECT_EQ(recoveryProblemText(EACCES), "Permission denied");
}

}  // namespace
}  // namespace kavren::test
