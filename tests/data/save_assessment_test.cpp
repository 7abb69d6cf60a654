/*
 * Saves assessments into temporary directories and checks the resulting files byte by byte, along
 * with their names, modes and links. The format is a tag line, four header lines and four lines
 * for each occupied slot, all ended by CR LF. Several tests load the file again, which shows that
 * gaps between slots are not stored. A successful save empties the component slots, so whatever a
 * test wants to compare later must be copied out first.
 */
#include "data/save_assessment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/program_end.h"
#include "data/fixtures.h"
#include "data/load_assessment.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

using test::crlfLines;
using test::makeComponent;
using test::readBytes;
using test::TempDir;
using namespace std::string_literals;

unsigned permissionsOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the permission bits with the set-user, set-group and
    // sticky bits, so a result compares directly with a mode such as 0640.
    return static_cast<unsigned>(info.st_mode & 07777);
}

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
  public:
    // umask sets the new mask and returns the previous one in the same call, so this initialiser
    // does both. The mask belongs to the whole process, and without the destructor it would carry
    // over into later tests.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

  private:
    mode_t old_;
};

void fillHeader(Assessment& a) {
    a.projectName = "Bridge";
    a.assessmentName = "Cost 1989";
    a.units = "kUSD";
    a.dependency = "0.3";
}

TEST(SaveAssessment, WritesTheTagHeaderAndComponentsWithCrLf) {
    TempDir dir;
    Assessment assessment;
    fillHeader(assessment);
    assessment.components[0] = makeComponent("Steel", "10", "12", "20");
    assessment.components[1] = makeComponent("Labour", "5", "5", "5");
    saveAndReleaseAssessment(dir.file("BRIDGE.DAT"), assessment);
    EXPECT_EQ(dir.read("BRIDGE.DAT"),
              "KAVREN89.2\r\nBridge\r\nCost 1989\r\nkUSD\r\n0.3\r\n"
              "Steel\r\n10\r\n12\r\n20\r\nLabour\r\n5\r\n5\r\n5\r\n");
}

TEST(SaveAssessment, NoComponentsGiveExactlyFiveLines) {
    TempDir dir;
    Assessment assessment;
    // Loading a name that does not exist gives NewFile, and the save that follows writes the tag,
    // three empty texts and the dependency 0.0.
    EXPECT_EQ(loadAssessment(dir.file("NEW.DAT"), assessment), LoadResult::NewFile);
    saveAndReleaseAssessment(dir.file("NEW.DAT"), assessment);
    EXPECT_EQ(dir.read("NEW.DAT"), "KAVREN89.2\r\n\r\n\r\n\r\n0.0\r\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"NEW.DAT"});
}

TEST(SaveAssessment, OccupiedSlotsAreWrittenInOrderAndComeBackFirst) {
    TempDir dir;
    Assessment assessment;
    fillHeader(assessment);
    // Slots 0, 2 and 3 stay empty. The file has no mark for them, so slots 1 and 4 come back as
    // slots 0 and 1.
    assessment.components[1] = makeComponent("Second slot", "1", "2", "3");
    assessment.components[4] = makeComponent("Fifth slot", "4", "5", "6");
    saveAndReleaseAssessment(dir.file("GAPS.DAT"), assessment);
    for (const auto& slot : assessment.components) {
        EXPECT_EQ(slot, nullptr) << "a component was not released";
    }
    EXPECT_EQ(dir.read("GAPS.DAT"),
              crlfLines({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Second slot", "1",
                         "2", "3", "Fifth slot", "4", "5", "6"}));

    Assessment loaded;
    ASSERT_EQ(loadAssessment(dir.file("GAPS.DAT"), loaded), LoadResult::Loaded);
    EXPECT_EQ(componentCount(loaded), 2u);
    ASSERT_NE(loaded.components[0], nullptr);
    ASSERT_NE(loaded.components[1], nullptr);
    EXPECT_EQ(loaded.components[0]->name.view(), "Second slot");
    EXPECT_EQ(loaded.components[1]->name.view(), "Fifth slot");
    EXPECT_EQ(loaded.components[1]->maximum.view(), "6");
}

TEST(SaveAssessment, RoundTripKeepsEveryFieldAndTheBytes) {
    TempDir dir;
    Assessment original;
    original.projectName = std::string(60, 'P');
    // The s suffix makes this a std::string of the full length; as a plain literal it would end at
    // the NUL, and the bytes after it would go untested.
    original.assessmentName = "with \0 NUL and \xb0\xdb\xff high bytes"s;
    original.units = "\x80units\t";  // a control character inside a text is an ordinary one
    original.dependency = "1";
    original.components[0] = makeComponent(std::string(35, 'N'), "-1.5E+03", "0", "1234567890");
    // A slot is occupied when its pointer is set, whatever the texts hold, so this component still
    // takes four empty lines in the file and must come back as one.
    original.components[7] = makeComponent("", "", "", "");
    original.components[MaxComponents - 1] = makeComponent("last", "1", "1", "1");

    // What the components hold, before saving releases them.
    std::vector<std::vector<std::string>> expected;
    // Gathers the components in slot order without their slot numbers: slots 0, 7 and the last one
    // become entries 0, 1 and 2, which is where loading puts them.
    for (const auto& slot : original.components) {
        if (slot) {
            expected.push_back(
                {slot->name.str(), slot->minimum.str(), slot->mode.str(), slot->maximum.str()});
        }
    }
    const Assessment& o = original;
    const std::vector<std::string> header = {o.projectName.str(), o.assessmentName.str(),
                                             o.units.str(), o.dependency.str()};

    saveAndReleaseAssessment(dir.file("ROUND.DAT"), original);
    const std::string firstBytes = dir.read("ROUND.DAT");

    Assessment loaded;
    ASSERT_EQ(loadAssessment(dir.file("ROUND.DAT"), loaded), LoadResult::Loaded);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{loaded.projectName.str(), loaded.assessmentName.str(),
                                        loaded.units.str(), loaded.dependency.str()}),
              header);
    std::vector<std::vector<std::string>> got;
    for (std::size_t slot = 0; slot < componentCount(loaded); ++slot) {
        ASSERT_NE(loaded.components[slot], nullptr);
        const Component& c = *loaded.components[slot];
        got.push_back({c.name.str(), c.minimum.str(), c.mode.str(), c.maximum.str()});
    }
    EXPECT_EQ(got, expected);

    // The components now stand in slots 0 to 2 instead of being spread over the table, and the
    // bytes must still be the same.
    saveAndReleaseAssessment(dir.file("ROUND.DAT"), loaded);
    EXPECT_EQ(dir.read("ROUND.DAT"), firstBytes);
}

TEST(SaveAssessment, FullTableRoundTrips) {
    TempDir dir;
    Assessment assessment;
    for (std::size_t slot = 0; slot < MaxComponents; ++slot) {
        assessment.components[slot] = makeComponent(
            std::string("Component ").append(std::to_string(slot + 1)), "1", "2", "3");
    }
    saveAndReleaseAssessment(dir.file("FULL.DAT"), assessment);
    Assessment loaded;
    ASSERT_EQ(loadAssessment(dir.file("FULL.DAT"), loaded), LoadResult::Loaded);
    EXPECT_EQ(componentCount(loaded), MaxComponents);
    // Names count from 1 and slots from 0, so the last slot, 991, holds Component 992.
    EXPECT_EQ(loaded.components[MaxComponents - 1]->name.view(), "Component 992");
}

TEST(SaveAssessment, ReplacesTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    // The old file has 17 lines, five of header and three components of four, against the five
    // lines of the new one.
    dir.write("OLD.DAT", crlfLines({"KAVREN89.2", "x", "x", "x", "x", "a", "1", "2", "3", "b", "4",
                                    "5", "6", "c", "7", "8", "9"}));
    Assessment assessment;
    fillHeader(assessment);
    saveAndReleaseAssessment(dir.file("OLD.DAT"), assessment);
    // No tail of the longer old contents survives.
    EXPECT_EQ(dir.read("OLD.DAT"), crlfLines({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3"}));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"OLD.DAT"});
}

TEST(SaveAssessment, NameIsMatchedIgnoringCase) {
    TempDir dir;
    // The old contents are not a valid data file, and the save does not need them to be.
    dir.write("demo.dat", "old");
    Assessment assessment;
    fillHeader(assessment);
    saveAndReleaseAssessment(dir.file("DEMO.DAT"), assessment);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"demo.dat"});
    // The tag has 10 characters and its line end 2, so the first 12 bytes are exactly the first
    // line.
    EXPECT_EQ(dir.read("demo.dat").substr(0, 12), "KAVREN89.2\r\n");
}

TEST(SaveAssessment, KeepsThePermissionBitsOfTheOldFile) {
    // This mask would turn 0664 and 0666 into 0644, so those modes survive only if the save sets
    // them itself and does not rely on the mode given at creation.
    ScopedUmask mask(022);
    const unsigned modes[] = {0600, 0640, 0664, 0666, 0604};
    for (unsigned mode : modes) {
        SCOPED_TRACE(mode);
        TempDir dir;
        dir.write("PERM.DAT", "old");
        ASSERT_EQ(::chmod(dir.file("PERM.DAT").c_str(), mode), 0);
        Assessment assessment;
        saveAndReleaseAssessment(dir.file("PERM.DAT"), assessment);
        EXPECT_EQ(permissionsOf(dir.file("PERM.DAT")), mode);
    }
}

TEST(SaveAssessment, NewFileGetsTheUsualModeLessTheUmask) {
    const mode_t masks[] = {022, 027, 077, 002};
    for (mode_t maskBits : masks) {
        SCOPED_TRACE(maskBits);
        ScopedUmask mask(maskBits);
        TempDir dir;
        Assessment assessment;
        saveAndReleaseAssessment(dir.file("NEW.DAT"), assessment);
        // For example, 0666 less the mask 027 is 0640, and less 077 it is 0600.
        EXPECT_EQ(permissionsOf(dir.file("NEW.DAT")), 0666u & ~static_cast<unsigned>(maskBits));
    }
}

TEST(SaveAssessment, WritesThroughASymbolicLink) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0700), 0);
    dir.write("real/TARGET.DAT", "old");
    // A relative target is resolved from the directory of the link, not from the working
    // directory.
    ASSERT_EQ(::symlink("real/TARGET.DAT", dir.file("LINK.DAT").c_str()), 0);
    Assessment assessment;
    fillHeader(assessment);
    saveAndReleaseAssessment(dir.file("LINK.DAT"), assessment);
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report a regular file even with the
    // link intact.
    ASSERT_EQ(::lstat(dir.file("LINK.DAT").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a file";
    EXPECT_EQ(dir.read("real/TARGET.DAT"),
              crlfLines({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3"}));
    EXPECT_EQ(dir.entries("real"), std::vector<std::string>{"TARGET.DAT"});
}

// The temporary file's name adds its suffix to the target's: a target whose name is near
// the longest a directory entry may have is still saved, with nothing left beside it.
TEST(SaveAssessment, ATargetWithANameOfTheLongestLengthsIsSaved) {
    // A Linux directory entry usually has room for 255 bytes, so behind a name of 254 only one
    // more byte fits, and behind one of 255 none.
    for (std::size_t length : {240u, 243u, 249u, 254u, 255u}) {
        SCOPED_TRACE(length);
        TempDir dir;
        const std::string longName(length, 'L');
        dir.write(longName, "old");
        // The save is given the short name of the link and meets the long one only by following
        // it.
        ASSERT_EQ(::symlink(longName.c_str(), dir.file("LINK.DAT").c_str()), 0);
        Assessment assessment;
        fillHeader(assessment);
        saveAndReleaseAssessment(dir.file("LINK.DAT"), assessment);
        EXPECT_EQ(dir.read(longName),
                  crlfLines({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3"}));
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"LINK.DAT", longName}));
    }
}

}  // namespace
}  // namespace kavren::test
