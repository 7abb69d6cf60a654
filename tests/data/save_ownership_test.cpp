// A save keeps what the data file is besides its contents: its owner and group, its
// permission bits and its other names. Where a new file could not keep them, the file is
// rewritten in place beside a copy of its old contents, and a failure at any point leaves
// one whole version.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/program_end.h"
#include "data/fixtures.h"
#include "data/save_assessment.h"
#include "support/child_process.h"
#include "support/fault_plan.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

const std::string Old = crlfLines({"KAVREN89.2", "Old", "A", "u", "0.5", "Kept", "1", "2", "3"});
const std::string New = crlfLines({"KAVREN89.2", "New", "A", "u", "0.5"});

constexpr uid_t Daemon = 1;
constexpr gid_t Users = 100;
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

void fill(Assessment& assessment) {
    assessment.projectName = "New";
    assessment.assessmentName = "A";
    assessment.units = "u";
    assessment.dependency = "0.5";
}

struct stat statusOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// "uid:gid mode" of a file, e.g. "1:100 660".
std::string ownershipOf(const std::string& path) {
    const struct stat info = statusOf(path);
    char text[64];
    std::snprintf(text, sizeof text, "%u:%u %o", static_cast<unsigned>(info.st_uid),
                  static_cast<unsigned>(info.st_gid), static_cast<unsigned>(info.st_mode & 07777));
    return text;
}

TEST(SaveOwnership, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    struct Case {
        uid_t owner;
        gid_t group;
        unsigned mode;
    };
    // clang-format off
    const Case cases[] = {
        {Daemon, Users, 0660},
        {Nobody, NoGroup, 0600},
        {0, Users, 0640},
        {Daemon, 0, 0444},
    };
    // clang-format on
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("DATA.DAT", Old);
        ASSERT_EQ(::chown(dir.file("DATA.DAT").c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(dir.file("DATA.DAT").c_str(), c.mode), 0);
        const std::string before = ownershipOf(dir.file("DATA.DAT"));
        SCOPED_TRACE(before);
        Assessment assessment;
        fill(assessment);
        saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment);
        EXPECT_EQ(dir.read("DATA.DAT"), New);
        EXPECT_EQ(ownershipOf(dir.file("DATA.DAT")), before);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"DATA.DAT"});
    }
}

// A member of the file's group may write it but may not give a new file its owner: the
// file is rewritten where it is, and stays the owner's and the group's.
TEST(SaveOwnership, AGroupSharedFileSavedByAnotherMemberStaysTheOwners) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    dir.write("DATA.DAT", Old);
    ASSERT_EQ(::chown(dir.file("DATA.DAT").c_str(), Daemon, NoGroup), 0);
    ASSERT_EQ(::chmod(dir.file("DATA.DAT").c_str(), 0660), 0);
    const ino_t inode = statusOf(dir.file("DATA.DAT")).st_ino;
    const ChildOutcome outcome = runInChild([&](std::string& report) {
        // Nobody, in the group nogroup, is the other member.
        if (!dropRootPrivileges(report)) {
            return ChildSkipped;
        }
        Assessment assessment;
        fill(assessment);
        try {
            saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment);
            report = "saved";
        } catch (const RuntimeError& error) {
            report = "error " + std::to_string(error.number);
        }
        return 0;
    });
    if (outcome.exitCode == ChildSkipped) {
        GTEST_SKIP() << outcome.report;
    }
    EXPECT_EQ(outcome.report, "saved");
    EXPECT_EQ(dir.read("DATA.DAT"), New);
    EXPECT_EQ(ownershipOf(dir.file("DATA.DAT")), "1:65534 660");
    EXPECT_EQ(statusOf(dir.file("DATA.DAT")).st_ino, inode);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"DATA.DAT"});
}

TEST(SaveOwnership, AFileWithASecondNameStaysOneFileUnderBoth) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0700), 0);
    dir.write("DATA.DAT", Old);
    ASSERT_EQ(::chmod(dir.file("DATA.DAT").c_str(), 0640), 0);
    ASSERT_EQ(::link(dir.file("DATA.DAT").c_str(), dir.file("elsewhere/COPY.DAT").c_str()), 0);
    Assessment assessment;
    fill(assessment);
    saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment);
    EXPECT_EQ(dir.read("DATA.DAT"), New);
    EXPECT_EQ(dir.read("elsewhere/COPY.DAT"), New);
    EXPECT_EQ(statusOf(dir.file("DATA.DAT")).st_ino,
              statusOf(dir.file("elsewhere/COPY.DAT")).st_ino);
    EXPECT_EQ(statusOf(dir.file("DATA.DAT")).st_nlink, 2u);
    EXPECT_EQ(statusOf(dir.file("DATA.DAT")).st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"DATA.DAT", "elsewhere"}));
}

// Each file operation of a rewrite in place fails in turn: the file, under both its names,
// holds the old contents or the new ones whole; a copy left beside it holds the old ones.
TEST(SaveOwnership, EachFailureOfARewriteInPlaceLeavesOneWholeVersion) {
    std::vector<test::FaultPlan::Operation> operations;
    {
        TempDir dir;
        dir.write("DATA.DAT", Old);
        ASSERT_EQ(::link(dir.file("DATA.DAT").c_str(), dir.file("SECOND.DAT").c_str()), 0);
        test::FaultPlan counting(0, true);
        Assessment assessment;
        fill(assessment);
        saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment);
        operations = counting.seen();
    }
    ASSERT_GE(operations.size(), 10u);  // read, copy, rewrite, remove the copy at least
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(test::FaultPlan::describe(operations[i]));
        TempDir dir;
        dir.write("DATA.DAT", Old);
        ASSERT_EQ(::link(dir.file("DATA.DAT").c_str(), dir.file("SECOND.DAT").c_str()), 0);
        Assessment assessment;
        fill(assessment);
        bool saved = false;
        {
            test::FaultPlan plan(static_cast<int>(i) + 1, true);
            try {
                saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment);
                saved = true;
            } catch (const RuntimeError& error) {
                EXPECT_EQ(error.number, test::faultCodeOf(operations[i].kind));
            }
        }
        EXPECT_EQ(dir.read("DATA.DAT"), saved ? New : Old);
        EXPECT_EQ(statusOf(dir.file("DATA.DAT")).st_ino, statusOf(dir.file("SECOND.DAT")).st_ino);
        for (const std::string& name : dir.entries()) {
            if (name != "DATA.DAT" && name != "SECOND.DAT") {
                EXPECT_EQ(dir.read(name), Old) << name;
            }
        }
        // Only where letting the copy go failed does it stay.
        const bool copyKept = operations[i].kind == FileOperation::Remove;
        EXPECT_EQ(dir.entries().size(), copyKept ? 3u : 2u);
        // Letting the copy go and making names durable are safety nets: their failure does
        // not fail the save. Every other failure does, with the old contents in place.
        const bool syncsTheDirectory =
            operations[i].kind == FileOperation::Sync && operations[i].path.back() == '/';
        EXPECT_EQ(saved, copyKept || syncsTheDirectory);
    }
}

// Every write to the file fails, putting the old contents back included: the copy beside
// it, the one whole version left, stays.
TEST(SaveOwnership, ACopyThatCannotBePutBackStays) {
    class FailingWrites : public FileFaults {
      public:
        FailingWrites() { setFileFaults(this); }
        ~FailingWrites() override { setFileFaults(nullptr); }
        int before(FileOperation operation, std::string_view path) override {
            return operation == FileOperation::Write && path.ends_with("/DATA.DAT") ? ENOSPC : 0;
        }
    };
    TempDir dir;
    dir.write("DATA.DAT", Old);
    ASSERT_EQ(::link(dir.file("DATA.DAT").c_str(), dir.file("SECOND.DAT").c_str()), 0);
    Assessment assessment;
    fill(assessment);
    {
        FailingWrites faults;
        EXPECT_THROW(saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment), RuntimeError);
    }
    const std::vector<std::string> names = dir.entries();
    ASSERT_EQ(names.size(), 3u);
    const std::string& copy = names[1];  // sorted: DATA.DAT, DATA.DAT.xxxxxxxx.old, SECOND.DAT
    EXPECT_EQ(copy.rfind("DATA.DAT.", 0), 0u) << copy;
    EXPECT_TRUE(copy.ends_with(".old")) << copy;
    EXPECT_EQ(dir.read(copy), Old);
    EXPECT_EQ(statusOf(dir.file(copy)).st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace kavren::test
