/*
 * Makes saves fail through missing directories, permissions, a file size limit and a full disk,
 * and checks the error as well as what remains on disk and in memory. Where a failure needs an
 * unprivileged user, a process limit or a private mount, the save runs in a child process, so the
 * test process keeps its own state. The child hands its result back as a report string, and the
 * expectations stand in the parent, where gtest counts them. A child that cannot set up its
 * conditions returns ChildSkipped, and the parent then skips the test.
 */
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "base/program_end.h"
#include "data/fixtures.h"
#include "data/save_assessment.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

using test::ChildOutcome;
using test::ChildSkipped;
using test::crlfLines;
using test::dropRootPrivileges;
using test::makeComponent;
using test::readBytes;
using test::runInChild;
using test::runWithoutRoot;
using test::TempDir;

const std::string OldBytes =
    crlfLines({"KAVREN89.2", "Old project", "Old", "t", "0.5", "Kept", "1", "2", "3"});

// Each component takes 73 bytes in the file.
void fillComponents(Assessment& a, std::size_t count) {
    a.projectName = std::string(60, 'p');
    for (std::size_t slot = 0; slot < count; ++slot) {
        // The 73 bytes are 35 + 2 for the name line and 3 times 10 + 2 for the numbers, line ends
        // included.
        a.components[slot] = makeComponent(std::string(35, 'n'), std::string(10, '1'),
                                           std::string(10, '2'), std::string(10, '3'));
    }
}

// "saved" or "error N at LOCATION".
std::string trySave(const std::string& name, Assessment& assessment) {
    // Both outcomes become text so that a child can pass them on as its report. Only RuntimeError
    // is turned into text; another exception goes on to the caller.
    try {
        saveAndReleaseAssessment(name, assessment);
        return "saved";
    } catch (const RuntimeError& error) {
        return std::string("error ")
            .append(std::to_string(error.number))
            .append(" at ")
            .append(error.location);
    }
}

// Built in the same form as the text from trySave, so the two must change together. ENOENT, which
// is 2 on Linux, gives "error 2 at saveAssessment".
std::string expectedError(int code) {
    return std::string("error ").append(std::to_string(code)).append(" at saveAssessment");
}

TEST(SaveAssessmentFailure, MissingDirectory) {
    TempDir dir;
    Assessment assessment;
    fillComponents(assessment, MaxComponents);
    EXPECT_EQ(trySave(dir.file("NOWHERE/DATA.DAT"), assessment), expectedError(ENOENT));
    // The save does not create the missing directory, and leaves nothing in the one above it.
    EXPECT_TRUE(dir.entries().empty());
}

// A failed save takes nothing from the assessment: it can be saved again, whole.
TEST(SaveAssessmentFailure, KeepsTheAssessmentWholeForAnotherTry) {
    TempDir dir;
    Assessment assessment;
    fillComponents(assessment, 3);
    // Slots 0 to 2 and the last are occupied, which makes the count of 4 below and shows that the
    // far end of the table is kept too.
    assessment.components[MaxComponents - 1] = makeComponent("last", "1", "2", "3");
    try {
        saveAndReleaseAssessment(dir.file("NOWHERE/DATA.DAT"), assessment);
        ADD_FAILURE() << "the save did not fail";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, ENOENT);
        // The file is named as it was given, not as the system found its way to it.
        EXPECT_EQ(error.detail,
                  std::string(std::strerror(ENOENT)) + ": " + dir.file("NOWHERE/DATA.DAT"));
    }
    EXPECT_EQ(componentCount(assessment), 4u);
    ASSERT_NE(assessment.components[MaxComponents - 1], nullptr);
    EXPECT_EQ(assessment.components[MaxComponents - 1]->name.view(), "last");

    // An assessment with the same contents that has not been through a failed save; equal files
    // show that the failure changed nothing that is written.
    Assessment reference;
    fillComponents(reference, 3);
    reference.components[MaxComponents - 1] = makeComponent("last", "1", "2", "3");
    saveAndReleaseAssessment(dir.file("REFERENCE.DAT"), reference);
    saveAndReleaseAssessment(dir.file("DATA.DAT"), assessment);
    EXPECT_EQ(dir.read("DATA.DAT"), dir.read("REFERENCE.DAT"));
    // Only the save that succeeds releases the components.
    EXPECT_EQ(componentCount(assessment), 0u);
}

TEST(SaveAssessmentFailure, AReadOnlyFileBehindALinkIsNamedByTheLink) {
    TempDir dir;
    // The directory is open to everyone, so the refusal can only come from the mode of REAL.DAT.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    dir.write("REAL.DAT", OldBytes);
    ASSERT_EQ(::symlink("REAL.DAT", dir.file("LINK.DAT").c_str()), 0);
    ASSERT_EQ(::chmod(dir.file("REAL.DAT").c_str(), 0444), 0);
    Assessment assessment;
    // Root may write a file whatever its mode, so the save has to run as another user for 0444 to
    // matter.
    ChildOutcome outcome = runWithoutRoot([&](std::string& report) {
        try {
            saveAndReleaseAssessment(dir.file("LINK.DAT"), assessment);
            report = "saved";
        } catch (const RuntimeError& error) {
            report = error.detail;
        }
        return 0;
    });
    if (outcome.exitCode == ChildSkipped) {
        GTEST_SKIP() << outcome.report;
    }
    EXPECT_EQ(outcome.report, std::string(std::strerror(EACCES)) + ": " + dir.file("LINK.DAT"));
    EXPECT_EQ(dir.read("REAL.DAT"), OldBytes);
}

TEST(SaveAssessmentFailure, NameOfADirectoryLeavesItAndRemovesTheTemporaryFile) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("ADIR").c_str(), 0700), 0);
    Assessment assessment;
    // The directory is refused even though it is empty, and the listing below shows that it is
    // still there alone.
    EXPECT_EQ(trySave(dir.file("ADIR"), assessment), expectedError(EISDIR));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ADIR"});
}

TEST(SaveAssessmentFailure, DirectoryNotWritable) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.file("ro").c_str(), 0755), 0);
    dir.write("ro/OLD.DAT", OldBytes);
    ASSERT_EQ(::chmod(dir.file("ro/OLD.DAT").c_str(), 0666), 0);
    // Closed only after OLD.DAT is made, as an ordinary user could not create it afterwards. The
    // file itself is writable by everyone, so what stops the save is that no new entry can be made
    // beside it.
    ASSERT_EQ(::chmod(dir.file("ro").c_str(), 0555), 0);
    Assessment assessment;
    fillComponents(assessment, MaxComponents);

    ChildOutcome outcome = runWithoutRoot([&](std::string& report) {
        // If a directory further up were closed to this user, the save would also end in EACCES
        // and the test would pass for the wrong reason.
        if (::access(dir.file("ro/OLD.DAT").c_str(), W_OK) != 0) {
            report = "the test directory cannot be reached without root";
            return ChildSkipped;
        }
        report = trySave(dir.file("ro/OLD.DAT"), assessment);
        return 0;
    });
    if (outcome.exitCode == ChildSkipped) {
        GTEST_SKIP() << outcome.report;
    }
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.report, expectedError(EACCES));
    EXPECT_EQ(dir.read("ro/OLD.DAT"), OldBytes);
    EXPECT_EQ(dir.entries("ro"), std::vector<std::string>{"OLD.DAT"});
}

TEST(SaveAssessmentFailure, ReadOnlyDataFileIsNotReplaced) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    dir.write("OLD.DAT", OldBytes);
    // In a writable directory the system lets a rename replace even a read-only file, so the save
    // itself has to respect the file's mode.
    ASSERT_EQ(::chmod(dir.file("OLD.DAT").c_str(), 0444), 0);
    Assessment assessment;
    fillComponents(assessment, MaxComponents);

    ChildOutcome outcome = runWithoutRoot([&](std::string& report) {
        report = trySave(dir.file("OLD.DAT"), assessment);
        return 0;
    });
    if (outcome.exitCode == ChildSkipped) {
        GTEST_SKIP() << outcome.report;
    }
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.report, expectedError(EACCES));
    EXPECT_EQ(dir.read("OLD.DAT"), OldBytes);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"OLD.DAT"});
}

// The file layer writes through a 64 KiB buffer: a full table fails while it is written,
// a smaller assessment only when the buffer is flushed at the end.
struct SizeCase {
    const char* what;
    std::size_t components;
};
// A full table takes 992 times 73, or 72416 bytes, more than the buffer's 65536. 400 components
// take 29200, which fit in the buffer but exceed both the 8192 byte limit and the 16 KiB disk used
// below.
const SizeCase SizeCases[] = {
    {"fails while writing", MaxComponents},
    {"fails at the final flush", 400},
};

TEST(SaveAssessmentFailure, FileSizeLimitReached) {
    for (const SizeCase& size : SizeCases) {
        for (bool oldFile : {true, false}) {
            SCOPED_TRACE(size.what);
            SCOPED_TRACE(oldFile ? "replacing a file" : "new file");
            TempDir dir;
            if (oldFile) {
                dir.write("OLD.DAT", OldBytes);
            }
            Assessment assessment;
            fillComponents(assessment, size.components);

            ChildOutcome outcome = runInChild([&](std::string& report) {
                // Without the signal, a write past the limit fails with EFBIG.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit;
                if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
                    report = "getrlimit failed";
                    return ChildSkipped;
                }
                // Only the soft limit is lowered, which needs no privilege. It holds for the child
                // alone, and both sizes go past it.
                limit.rlim_cur = 8192;
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                    report = "setrlimit failed";
                    return ChildSkipped;
                }
                report = trySave(dir.file("OLD.DAT"), assessment);
                return 0;
            });
            if (outcome.exitCode == ChildSkipped) {
                GTEST_SKIP() << outcome.report;
            }
            EXPECT_EQ(outcome.exitCode, 0);
            // The same code is expected for both sizes, so an error first met in the final flush
            // must reach the caller like one met while writing.
            EXPECT_EQ(outcome.report, expectedError(EFBIG));
            if (oldFile) {
                EXPECT_EQ(dir.read("OLD.DAT"), OldBytes);
                EXPECT_EQ(dir.entries(), std::vector<std::string>{"OLD.DAT"});
            } else {
                // With no old file there must be nothing at all, neither a partial OLD.DAT nor a
                // temporary file.
                EXPECT_TRUE(dir.entries().empty());
            }
        }
    }
}

TEST(SaveAssessmentFailure, DiskFull) {
    for (const SizeCase& size : SizeCases) {
        SCOPED_TRACE(size.what);
        TempDir dir;
        ASSERT_EQ(::mkdir(dir.file("disk").c_str(), 0700), 0);
        const std::string disk = dir.file("disk");
        Assessment assessment;
        fillComponents(assessment, size.components);

        // A small file system of its own, seen only by the child.
        ChildOutcome outcome = runInChild([&](std::string& report) {
            // The order matters: unshare gives the child its own mount table, and only then are
            // the mounts made private, so the tmpfs does not spread back to the parent. These
            // calls need privileges, so a refusal skips the test.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("kavren-test", disk.c_str(), "tmpfs", 0, "size=16k") != 0) {
                report = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
                return ChildSkipped;
            }
            const std::string old = disk + "/OLD.DAT";
            // Written after the mount, because a file put there earlier would be hidden beneath
            // the tmpfs.
            test::writeBytes(old, OldBytes);
            report = trySave(old, assessment);
            // The parent cannot see into this file system, so the child compares the bytes and
            // lists the names itself and adds both to the report.
            report += readBytes(old) == OldBytes ? "; old file intact" : "; old file changed";
            report += "; entries:";
            for (const std::string& name : dir.entries("disk")) {
                report += " " + name;
            }
            return 0;
        });
        if (outcome.exitCode == ChildSkipped) {
            GTEST_SKIP() << outcome.report;
        }
        EXPECT_EQ(outcome.exitCode, 0);
        // One string covers the error, the old contents and the directory, so a leftover temporary
        // file would show as a further name at its end.
        EXPECT_EQ(outcome.report, expectedError(ENOSPC) + "; old file intact; entries: OLD.DAT");
    }
}

}  // namespace
}  // namespace kavren::test
