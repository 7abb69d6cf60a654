#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "compute_fixture.h"
#include "support/child_process.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> entriesOf(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

unsigned permissionsOf(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return static_cast<unsigned>(info.st_mode & 07777);
}

class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }

  private:
    mode_t previous_;
};

using OutputFiles = ComputationRun;

TEST_F(OutputFiles, ReplacedOutputsKeepTheirPermissionsAndNewOnesGetTheUsualMode) {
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
    EXPECT_TRUE(fs::is_symlink("ONE.KVL"));
    EXPECT_TRUE(fs::is_symlink("ONE.AGG"));
    EXPECT_EQ(contentOf("kept/report.txt"), expectedFile("ONE.KVL"));
    EXPECT_EQ(contentOf("kept/numbers.txt"), expectedFile("ONE.AGG"));
    EXPECT_EQ(entriesOf("kept"), (std::set<std::string>{"numbers.txt", "report.txt"}));
}

TEST_F(OutputFiles, TwoNamesThatReachOneFileAreRefusedAndNothingIsLeft) {
    struct Case {
        std::string link;    // the name that is a link
        std::string target;  // the other output name, which does not exist yet
    };
    const Case cases[] = {{"T.AGG", "T.KVL"}, {"T.KVL", "T.AGG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link + " -> " + c.target);
        writeFile("T.DAT", expectedFile("ONE.DAT"));
        fs::create_symlink(c.target, c.link);

        const RunEnd end = run("T.DAT");
        EXPECT_FALSE(end.runtimeError);
        EXPECT_EQ(end.exitCode, 1);
        EXPECT_EQ(row(8), padded("       *** Output file names not usable ***"));
        // The link is left as it was, and the file it leads to was not left behind.
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.target);
        EXPECT_EQ(entriesOf("."), (std::set<std::string>{"T.DAT", c.link}));
        EXPECT_EQ(contentOf("T.DAT"), expectedFile("ONE.DAT"));
        fs::remove(c.link);
    }
}

TEST_F(OutputFiles, AnOutputThatMayNotBeWrittenStopsTheRunAsBefore) {
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    writeFile("ONE.KVL", "kept report");
    ASSERT_EQ(::chmod("ONE.KVL", 0444), 0);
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
    EXPECT_EQ(entriesOf("."), (std::set<std::string>{"ONE.DAT", "ONE.KVL"}));
}

}  // namespace
}  // namespace kavren::test
