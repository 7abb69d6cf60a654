/*
 * Runs the computation in the test's directory and checks what it leaves on disk: contents,
 * permissions, owners, links and directory entries. The tests first lay out a data file and, where
 * needed, earlier outputs or links under the output names, then run and compare. Comparing the
 * complete set of entries also catches temporary files or saved copies left behind. Where the
 * rights of an ordinary user matter, the run takes place in a child process and the parent judges
 * its report and the files.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "compute_fixture.h"
#include "data/file_faults.h"
#include "support/child_process.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

// Lists one level only, by bare name. Names that begin with a point are included, "." and ".." are
// not.
std::set<std::string> entriesOf(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Follows links, so the answer is for the file reached. The mask drops the file type and keeps the
// set-id and sticky bits. A failed stat is recorded as a test failure and yields 0 from the
// cleared structure.
unsigned permissionsOf(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return static_cast<unsigned>(info.st_mode & 07777);
}

// The mask belongs to the whole process, so it has to be put back even when an ASSERT leaves the
// test early; the destructor does that.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }

  private:
    mode_t previous_;
};

using OutputFiles = ComputationRun;

TEST_F(OutputFiles, ReplacedOutputsKeepTheirPermissionsAndNewOnesGetTheUsualMode) {
    // A new file asked for with 0666 becomes 0640 under this mask. The 0604 set below gives others
    // a read bit that the mask would remove, so finding 0604 afterwards shows that the mode was
    // carried over and not made anew.
    ScopedUmask mask(027);
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    writeFile("ONE.KVL", "earlier report");
    ASSERT_EQ(::chmod("ONE.KVL", 0604), 0);

    EXPECT_EQ(run("ONE.DAT").exitCode, 0);
    EXPECT_EQ(contentOf("ONE.KVL"), expectedFile("ONE.KVL"));
    EXPECT_EQ(permissionsOf("ONE.KVL"), 0604u);
    EXPECT_EQ(permissionsOf("ONE.AGG"), 0640u);
    EXPECT_EQ(entriesOf("."), (std::set<std::string>{"ONE.AGG", "ONE.DAT", "ONE.KVL"}));
}

TEST_F(OutputFiles, AnOutputNameThatIsALinkIsWrittenWhereTheLinkLeads) {
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    fs::create_directory("kept");
    writeFile("kept/report.txt", "earlier report");
    fs::create_symlink("kept/report.txt", "ONE.KVL");
    // A link to a file that does not exist yet creates it there.
    fs::create_symlink("kept/numbers.txt", "ONE.AGG");

    EXPECT_EQ(run("ONE.DAT").exitCode, 0);
    // Renaming a new file onto the output name would put a regular file in place of the link, and
    // the file in "kept" would stay as it was.
    EXPECT_TRUE(fs::is_symlink("ONE.KVL"));
    EXPECT_TRUE(fs::is_symlink("ONE.AGG"));
    EXPECT_EQ(contentOf("kept/report.txt"), expectedFile("ONE.KVL"));
    EXPECT_EQ(contentOf("kept/numbers.txt"), expectedFile("ONE.AGG"));
    EXPECT_EQ(entriesOf("kept"), (std::set<std::string>{"numbers.txt", "report.txt"}));
}

// A point in a directory's name does not cut the name: both runs write beside their own
// data file, and neither takes the other's outputs.
TEST_F(OutputFiles, OutputsStandBesideADataFileInADirectoryWithAPoint) {
    for (const std::string dir : {"v1.2", "v1.3", "."}) {
        fs::create_directories(dir);
        writeFile(dir + "/one.dat", expectedFile("ONE.DAT"));
    }
    // The names are asked for in upper case while the disk holds them in lower case, so the run
    // has to find the existing entries. The outputs are new and keep the upper case of the derived
    // names.
    for (const std::string name : {"V1.2/ONE.DAT", "V1.3/ONE.DAT", "./ONE.DAT"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run(name).exitCode, 0);
    }
    EXPECT_EQ(entriesOf("."),
              (std::set<std::string>{"ONE.AGG", "ONE.KVL", "one.dat", "v1.2", "v1.3"}));
    for (const std::string dir : {"v1.2", "v1.3"}) {
        EXPECT_EQ(entriesOf(dir), (std::set<std::string>{"ONE.AGG", "ONE.KVL", "one.dat"}));
        EXPECT_EQ(contentOf(dir + "/ONE.AGG"), expectedFile("ONE.AGG"));
    }
}

// The names made beside an output (its temporary file, its previous contents) stay within
// the longest name a directory entry may have.
TEST_F(OutputFiles, OutputsReachedThroughLinksToTheLongestNamesAreWritten) {
    // With the usual limit of 255 bytes for an entry, the second name leaves no room for a suffix
    // and the first leaves five bytes. A helper name made by simply appending to them could fail
    // as too long.
    const std::string report(250, 'R');
    const std::string numbers(255, 'A');
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    writeFile(report, "earlier report");
    writeFile(numbers, "earlier numbers");
    fs::create_symlink(report, "ONE.KVL");
    fs::create_symlink(numbers, "ONE.AGG");

    EXPECT_EQ(run("ONE.DAT").exitCode, 0);
    EXPECT_EQ(contentOf(report), expectedFile("ONE.KVL"));
    EXPECT_EQ(contentOf(numbers), expectedFile("ONE.AGG"));
    EXPECT_EQ(entriesOf("."),
              (std::set<std::string>{"ONE.AGG", "ONE.DAT", "ONE.KVL", numbers, report}));
}

// The word struct is needed in the type, because stat is also the name of the function.
struct stat statusOf(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return info;
}

std::string ownerOf(const std::string& name) {
    const struct stat info = statusOf(name);
    return std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid);
}

TEST_F(OutputFiles, ReplacedOutputsKeepTheirOwnerGroupAndHardLinks) {
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    writeFile("ONE.KVL", "earlier report");
    writeFile("ONE.AGG", "earlier numbers");
    fs::create_directory("kept");
    // ONE.AGG now has two names for one file. Replacing it by a rename would give ONE.AGG a new
    // file and leave the old numbers under the other name; the equal inode numbers below rule that
    // out.
    fs::create_hard_link("ONE.AGG", "kept/numbers");
    // Only root may give files away. Without root the files stay with the user running the test,
    // and the owner comparison still holds but shows less.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown("ONE.KVL", 1, 100), 0);
        ASSERT_EQ(::chown("ONE.AGG", 65534, 65534), 0);
    }
    // Read after the chown, so that the comparison is against the owners the run meets.
    const std::string reportOwner = ownerOf("ONE.KVL");
    const std::string numbersOwner = ownerOf("ONE.AGG");

    EXPECT_EQ(run("ONE.DAT").exitCode, 0);
    EXPECT_EQ(contentOf("ONE.KVL"), expectedFile("ONE.KVL"));
    EXPECT_EQ(contentOf("kept/numbers"), expectedFile("ONE.AGG"));
    EXPECT_EQ(statusOf("ONE.AGG").st_ino, statusOf("kept/numbers").st_ino);
    EXPECT_EQ(ownerOf("ONE.KVL"), reportOwner);
    EXPECT_EQ(ownerOf("ONE.AGG"), numbersOwner);
    EXPECT_EQ(entriesOf("."), (std::set<std::string>{"ONE.AGG", "ONE.DAT", "ONE.KVL", "kept"}));
}

// Another member of the outputs' group writes them: rewritten in place, they stay the
// owner's.
TEST_F(OutputFiles, GroupSharedOutputsWrittenByAnotherMemberStayTheOwners) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    // The child gives up root and must still be able to create entries in this directory.
    ASSERT_EQ(::chmod(directory().c_str(), 0777), 0);
    for (const char* name : {"ONE.KVL", "ONE.AGG"}) {
        writeFile(name, "earlier");
        ASSERT_EQ(::chown(name, 1, 65534), 0);
        // For a user who is neither root nor the owner, mode 0660 leaves membership of the file's
        // group as the only way to write.
        ASSERT_EQ(::chmod(name, 0660), 0);
    }
    // The change of user stays in the child, so the parent keeps its rights for the checks and
    // later tests. The exit code travels back as text, and the skip is likewise declared by the
    // parent.
    const ChildOutcome outcome = runInChild([&](std::string& report) {
        if (!dropRootPrivileges(report)) {
            return ChildSkipped;
        }
        report = std::to_string(run("ONE.DAT").exitCode);
        return 0;
    });
    if (outcome.exitCode == ChildSkipped) {
        GTEST_SKIP() << outcome.report;
    }
    EXPECT_EQ(outcome.report, "0");
    EXPECT_EQ(contentOf("ONE.KVL"), expectedFile("ONE.KVL"));
    EXPECT_EQ(contentOf("ONE.AGG"), expectedFile("ONE.AGG"));
    for (const char* name : {"ONE.KVL", "ONE.AGG"}) {
        EXPECT_EQ(ownerOf(name), "1:65534") << name;
        EXPECT_EQ(permissionsOf(name), 0660u) << name;
    }
    EXPECT_EQ(entriesOf("."), (std::set<std::string>{"ONE.AGG", "ONE.DAT", "ONE.KVL"}));
}

// A report rewritten in place comes back when the aggregation file then fails.
TEST_F(OutputFiles, AReportRewrittenInPlaceIsPutBackWhenTheOtherOutputFails) {
    // Installs itself for as long as it lives. A nonzero answer is the error number the operation
    // is to fail with, and 0 lets it go ahead.
    class FailingRename : public FileFaults {
      public:
        FailingRename() { setFileFaults(this); }
        ~FailingRename() override { setFileFaults(nullptr); }
        int before(FileOperation operation, std::string_view) override {
            return operation == FileOperation::Rename ? EBUSY : 0;
        }
    };
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    writeFile("ONE.KVL", "earlier report");
    writeFile("ONE.AGG", "earlier numbers");
    // The second name makes the run rewrite the report in place, without a rename. ONE.AGG has a
    // single name, so it is the one that meets the failing rename. Putting the report back must
    // keep the shared inode too.
    fs::create_hard_link("ONE.KVL", "report");
    RunEnd end;
    {
        // The scope ends the faults before the checks, and the error number given to the rename
        // becomes the exit code.
        FailingRename faults;
        end = run("ONE.DAT");
    }
    EXPECT_EQ(end.exitCode, EBUSY);
    EXPECT_EQ(contentOf("ONE.KVL"), "earlier report");
    EXPECT_EQ(contentOf("ONE.AGG"), "earlier numbers");
    EXPECT_EQ(statusOf("ONE.KVL").st_ino, statusOf("report").st_ino);
    EXPECT_EQ(entriesOf("."), (std::set<std::string>{"ONE.AGG", "ONE.DAT", "ONE.KVL", "report"}));
}

TEST_F(OutputFiles, TwoNamesThatReachOneFileAreRefusedAndNothingIsLeft) {
    struct Case {
        std::string link;    // the name that is a link
        std::string target;  // the other output name, which does not exist yet
    };
    // Both directions are tried, so the result cannot depend on which output is handled first. The
    // link leads to nothing at the start, so there is no existing file by which the two names
    // could be matched.
    const Case cases[] = {{"T.AGG", "T.KVL"}, {"T.KVL", "T.AGG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link + " -> " + c.target);
        writeFile("T.DAT", expectedFile("ONE.DAT"));
        fs::create_symlink(c.target, c.link);

        const RunEnd end = run("T.DAT");
        // This is the program's own refusal, with exit code 1 and a message on the screen, and not
        // a runtime error carrying a system error number.
        EXPECT_FALSE(end.runtimeError);
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_EQ(row(8), padded("       *** Output file names not usable ***"));
        // The link is left as it was, and the file it leads to was not left behind.
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.target);
        EXPECT_EQ(entriesOf("."), (std::set<std::string>{"T.DAT", c.link}));
        EXPECT_EQ(contentOf("T.DAT"), expectedFile("ONE.DAT"));
        // If the first link stayed, the second case would make the two names point at each other
        // in a loop.
        fs::remove(c.link);
    }
}

TEST_F(OutputFiles, AnOutputThatMayNotBeWrittenStopsTheRunAsBefore) {
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    writeFile("ONE.KVL", "kept report");
    ASSERT_EQ(::chmod("ONE.KVL", 0444), 0);
    // The directory is open to writing, so the refusal can come only from the report's own mode.
    // Root would pass over that mode, which is why the run is made without it.
    ASSERT_EQ(::chmod(directory().c_str(), 0777), 0);
    const ChildOutcome outcome = runWithoutRoot([&](std::string& report) {
        const RunEnd end = run("ONE.DAT");
        report = std::to_string(end.exitCode) + " at " + end.location;
        return 0;
    });
    if (outcome.exitCode == ChildSkipped) {
        GTEST_SKIP() << outcome.report;
    }
    EXPECT_EQ(outcome.report, std::to_string(EACCES) + " at runComputation");
    EXPECT_EQ(contentOf("ONE.KVL"), "kept report");
    // ONE.AGG is absent: the refused report stops the run without leaving the other output behind.
    EXPECT_EQ(entriesOf("."), (std::set<std::string>{"ONE.DAT", "ONE.KVL"}));
}

}  // namespace
}  // namespace kavren::test
