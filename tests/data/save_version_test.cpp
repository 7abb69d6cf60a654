// A save compares the data file with the version its caller last saw, right before the old
// contents would go: another program's change is never saved over in silence.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/fixtures.h"
#include "data/save_assessment.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

const std::string Loaded = crlfLines({"KAVREN89.2", "Loaded", "A", "u", "0.5"});
const std::string Mine = crlfLines({"KAVREN89.2", "Mine", "A", "u", "0.5"});

void fill(Assessment& assessment) {
    assessment.projectName = "Mine";
    assessment.assessmentName = "A";
    assessment.units = "u";
    assessment.dependency = "0.5";
}

// Sets the file's time of last change to `seconds` and `nanoseconds`.
void setModified(const std::string& path, time_t seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

struct stat statusOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

TEST(SaveVersion, AnotherProgramsChangeIsFoundAndTheNextSaveGoesOverIt) {
    struct Case {
        const char* what;
        // What the other program does to DATA.DAT (loaded as `Loaded`, at 1000 s exactly).
        std::function<void(const TempDir&)> change;
        std::string left;  // what it leaves in the file
    };
    const std::string same = crlfLines({"KAVREN89.2", "Theirs", "A", "u", "0.5"});
    // clang-format off
    const Case cases[] = {
        {"a replacement by rename, as another editor saves", [&](const TempDir& d) {
             d.write("OTHER.TMP", same);
             ASSERT_EQ(std::rename(d.file("OTHER.TMP").c_str(), d.file("DATA.DAT").c_str()), 0);
         }, same},
        {"a rename over it of the same size and time (cp -p, rsync -t)", [&](const TempDir& d) {
             const struct stat loaded = statusOf(d.file("DATA.DAT"));
             d.write("OTHER.TMP", same);
             setModified(d.file("OTHER.TMP"), 1000, 0);
             ASSERT_EQ(std::rename(d.file("OTHER.TMP").c_str(), d.file("DATA.DAT").c_str()), 0);
             // Only the file itself tells the two apart.
             const struct stat renamed = statusOf(d.file("DATA.DAT"));
             ASSERT_EQ(renamed.st_size, loaded.st_size);
             ASSERT_EQ(renamed.st_mtim.tv_sec, loaded.st_mtim.tv_sec);
             ASSERT_EQ(renamed.st_mtim.tv_nsec, loaded.st_mtim.tv_nsec);
             ASSERT_NE(renamed.st_ino, loaded.st_ino);
         }, same},
        {"a rewrite in place of another length", [](const TempDir& d) {
             d.write("DATA.DAT", Loaded + "x\r\n");
             setModified(d.file("DATA.DAT"), 1000, 0);
         }, Loaded + "x\r\n"},
        {"a rewrite in place of the same length, a nanosecond later", [&](const TempDir& d) {
             std::string other = Loaded;
             other[12] = 'l';
             d.write("DATA.DAT", other);
             setModified(d.file("DATA.DAT"), 1000, 1);
         }, [] { std::string other = Loaded; other[12] = 'l'; return other; }()},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("DATA.DAT", Loaded);
        setModified(dir.file("DATA.DAT"), 1000, 0);
        FileVersion version = currentVersion(dir.file("DATA.DAT"));
        ASSERT_TRUE(version.exists);
        c.change(dir);
        const FileVersion theirs = currentVersion(dir.file("DATA.DAT"));

        Assessment assessment;
        fill(assessment);
        assessment.components[3] = makeComponent("kept", "1", "2", "3");
        EXPECT_EQ(saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment, version),
                  SaveResult::ChangedOnDisk);
        EXPECT_EQ(dir.read("DATA.DAT"), c.left);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"DATA.DAT"});
        EXPECT_EQ(version, theirs);
        ASSERT_NE(assessment.components[3], nullptr) << "the assessment was let go unsaved";

        EXPECT_EQ(saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment, version),
                  SaveResult::Saved);
        EXPECT_EQ(dir.read("DATA.DAT"),
                  crlfLines({"KAVREN89.2", "Mine", "A", "u", "0.5", "kept", "1", "2", "3"}));
        EXPECT_EQ(version, currentVersion(dir.file("DATA.DAT")));
    }
}

TEST(SaveVersion, ANewAssessmentIsNotSavedOverAFileThatAppearedMeanwhile) {
    // A name in another case reaches the same file, as every name does.
    for (const char* appeared : {"NEW.DAT", "new.dat"}) {
        SCOPED_TRACE(appeared);
        TempDir dir;
        FileVersion version = currentVersion(dir.file("NEW.DAT"));
        ASSERT_FALSE(version.exists);
        dir.write(appeared, Loaded);
        Assessment assessment;
        fill(assessment);
        EXPECT_EQ(saveAndReleaseAssessment(dir.file("NEW.DAT"), assessment, version),
                  SaveResult::ChangedOnDisk);
        EXPECT_EQ(dir.read(appeared), Loaded);
        EXPECT_EQ(saveAndReleaseAssessment(dir.file("NEW.DAT"), assessment, version),
                  SaveResult::Saved);
        EXPECT_EQ(dir.read(appeared), Mine);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{appeared});
    }
}

TEST(SaveVersion, AnUnchangedOrVanishedFileIsSavedAtOnce) {
    struct Case {
        const char* what;
        bool removed;
    };
    for (const Case& c : {Case{"unchanged", false}, Case{"removed since it was loaded", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("DATA.DAT", Loaded);
        FileVersion version = currentVersion(dir.file("DATA.DAT"));
        if (c.removed) {
            ASSERT_EQ(::unlink(dir.file("DATA.DAT").c_str()), 0);
        }
        Assessment assessment;
        fill(assessment);
        EXPECT_EQ(saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment, version),
                  SaveResult::Saved);
        EXPECT_EQ(dir.read("DATA.DAT"), Mine);
        // Saved again without another change: the version is the saved file's.
        fill(assessment);
        EXPECT_EQ(saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment, version),
                  SaveResult::Saved);
    }
}

}  // namespace
}  // namespace kavren::test
