// S in the main menu never leaves a cut or mixed output behind: a run that cannot finish
// leaves the outputs of the run before it as they were, and writes nothing when it refuses.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>

#include "support/child_process.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

std::string golden(const std::string& name) {
    return readBytes(std::string(KAVREN_TESTS_DIR) + "/compute/data/" + name);
}

// Every file of a directory with its bytes.
std::map<std::string, std::string> snapshot(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? readBytes(entry.path().string()) : "(not a file)";
    }
    return files;
}

// A data file of `count` point components.
std::string pointComponents(int count) {
    std::string text = "KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\n";
    for (int i = 1; i <= count; ++i) {
        text += "Item " + std::to_string(i) + "\r\n1\r\n2\r\n3\r\n";
    }
    return text;
}

const std::string EarlierReport = "the report of an earlier run\r\n";
const std::string EarlierAggregation = "KAVRENAGG89.2\r\nearlier\r\n";

class OutputSafety : public ProgramRun {
  protected:
    // The data file and the outputs of an earlier run, then S on it.
    void prepare(const std::string& data) {
        writeFile("PLAN.DAT", data);
        writeFile("PLAN.KVL", EarlierReport);
        writeFile("PLAN.AGG", EarlierAggregation);
        device.type("plan.dat\rs");
    }

    // The run in a child (for limits, mounts and users), reported as "exit N: report",
    // the screen's row 8 and what `after` adds.
    ChildOutcome runInChildWith(const std::function<bool(std::string&)>& setUp,
                                const std::function<std::string()>& after = {}) {
        return runInChild([&](std::string& report) {
            if (!setUp(report)) {
                return ChildSkipped;
            }
            const std::optional<int> code = run();
            report = "exit " + (code ? std::to_string(*code) : std::string("none")) + ": " +
                     outcome.report + "|" + row(8) + "|" + (after ? after() : "");
            return 0;
        });
    }
};

TEST_F(OutputSafety, MoreThan992ComponentsAreRefusedBeforeAnyOutputIsTouched) {
    prepare(pointComponents(993));
    const auto before = snapshot(".");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(snapshot("."), before);
    EXPECT_NE(shown().find("*** More than 992 components ***"), std::string::npos) << shown();
}

TEST_F(OutputSafety, AFileSizeLimitLeavesTheEarlierOutputsAndShowsNoNames) {
    // 992 components make a report that fails while it is written, 60 one that fails
    // only when it is flushed at its close.
    for (int components : {992, 60}) {
        SCOPED_TRACE(components);
        prepare(pointComponents(components));
        const auto before = snapshot(".");
        const ChildOutcome child = runInChildWith([](std::string& report) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            rlimit limit{};
            if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
                report = "getrlimit failed";
                return false;
            }
            limit.rlim_cur = 8192;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                report = "setrlimit failed";
                return false;
            }
            return true;
        });
        if (child.exitCode == ChildSkipped) {
            GTEST_SKIP() << child.report;
        }
        EXPECT_EQ(child.report.substr(0, child.report.find('\n')),
                  "exit 27: Runtime error 27 at writeOutputFiles.");
        EXPECT_EQ(child.report.find("Output summary file"), std::string::npos) << child.report;
        EXPECT_EQ(snapshot("."), before);
    }
}

TEST_F(OutputSafety, AFullDiskLeavesTheEarlierOutputsAndShowsNoNames) {
    fs::create_directory("disk");
    const std::string disk = (directory() / "disk").string();
    writeFile("PLAN.DAT", pointComponents(500));
    device.type("disk/plan.dat\rs");
    const ChildOutcome child = runInChildWith(
        [&](std::string& report) {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("kavren-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
                report = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
                return false;
            }
            // The data file and an earlier report fill most of the small disk.
            fs::copy_file("PLAN.DAT", "disk/PLAN.DAT");
            writeBytes("disk/PLAN.KVL", EarlierReport);
            report.clear();
            return true;
        },
        [] {
            std::string files;
            for (const auto& [name, bytes] : snapshot("disk")) {
                files +=
                    " " + name + (name == "PLAN.KVL" && bytes != EarlierReport ? " (changed)" : "");
            }
            return "files:" + files;
        });
    if (child.exitCode == ChildSkipped) {
        GTEST_SKIP() << child.report;
    }
    EXPECT_EQ(child.report.substr(0, child.report.find('\n')),
              "exit " + std::to_string(ENOSPC) + ": Runtime error " + std::to_string(ENOSPC) +
                  " at writeOutputFiles.");
    EXPECT_EQ(child.report.find("Output summary file"), std::string::npos) << child.report;
    EXPECT_EQ(child.report.substr(child.report.rfind('|') + 1), "files: PLAN.DAT PLAN.KVL");
}

TEST_F(OutputSafety, AReadOnlyDirectoryLeavesTheEarlierReportWhole) {
    fs::create_directory("ro");
    writeFile("ro/PLAN.DAT", golden("ONE.DAT"));
    writeFile("ro/PLAN.KVL", EarlierReport);  // no aggregation file yet
    ASSERT_EQ(::chmod("ro/PLAN.KVL", 0666), 0);
    ASSERT_EQ(::chmod("ro", 0555), 0);
    ASSERT_EQ(::chmod(directory().c_str(), 0755), 0);
    const auto before = snapshot("ro");
    device.type("ro/plan.dat\rs");
    const ChildOutcome child =
        runInChildWith([](std::string& report) { return dropRootPrivileges(report); });
    ::chmod("ro", 0755);
    if (child.exitCode == ChildSkipped) {
        GTEST_SKIP() << child.report;
    }
    EXPECT_EQ(child.report.substr(0, child.report.find('\n')),
              "exit " + std::to_string(EACCES) + ": Runtime error " + std::to_string(EACCES) +
                  " at runComputation.");
    EXPECT_EQ(snapshot("ro"), before);
}

TEST_F(OutputSafety, TwoOutputNamesThatAreOneFileAreRefused) {
    writeFile("T.DAT", golden("ONE.DAT"));
    fs::create_symlink("T.KVL", "T.AGG");  // T.KVL does not exist yet
    const auto before = snapshot(".");
    device.type("t.dat\rs");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(snapshot("."), before);
    EXPECT_TRUE(fs::is_symlink("T.AGG"));
    EXPECT_NE(shown().find("*** Output file names not usable ***"), std::string::npos) << shown();
}

TEST_F(OutputSafety, ASuccessfulRunReplacesBothOutputsAndLeavesNothingElse) {
    prepare(golden("ONE.DAT"));
    EXPECT_EQ(run(), 0);
    const std::map<std::string, std::string> expected{{"PLAN.DAT", golden("ONE.DAT")},
                                                      {"PLAN.KVL", golden("ONE.KVL")},
                                                      {"PLAN.AGG", golden("ONE.AGG")}};
    auto after = snapshot(".");
    // The report's head names its own file.
    std::string report = golden("ONE.KVL");
    report.replace(report.find("    ONE.KVL"), 11, "   PLAN.KVL");
    EXPECT_EQ(after["PLAN.KVL"], report);
    EXPECT_EQ(after["PLAN.AGG"], golden("ONE.AGG"));
    EXPECT_EQ(after.size(), 3u);
}

}  // namespace
}  // namespace kavren::test
