// A copy of a data file's old contents that an interrupted rewrite in place left beside it
// (DEMO.DAT.1a2b3c4d.old, the saver's own, readable by no one else) is named whenever the
// data file is chosen: on the title screen (whatever follows: the main menu, the refusal of
// a file that is no data file, the new-file question) and by --compute, --export and --plot.
// It is never removed.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "base/text_output.h"
#include "data/file_rewrite.h"
#include "shell/batch_computation.h"
#include "shell/export_command.h"
#include "shell/run_in_memory.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

const std::string Demo =
    "KAVREN89.2\r\nBridge\r\nCost\r\nkUSD\r\n0.3\r\nSteel\r\n10\r\n12\r\n20\r\n";
const std::string Copy = "DEMO.DAT.1a2b3c4d.old";
const std::string Line =
    "An older copy of DEMO.DAT is kept in DEMO.DAT.1a2b3c4d.old: the last save was interrupted.";

// A copy as the rewrite leaves it: the saver's, mode 0600.
void leaveCopy(const std::string& name, const std::string& bytes = Demo) {
    writeBytes(name, bytes);
    ASSERT_EQ(::chmod(name.c_str(), 0600), 0);
}

using LeftoverCopy = ProgramRun;

// Only what the rewrite makes counts: its name (the file's, a dot, eight lower-case
// hexadecimal digits, ".old"), a regular file of the user's own that no one else may read.
TEST_F(LeftoverCopy, OnlyTheRewritesOwnCopiesAreFound) {
    struct Case {
        const char* what;
        std::function<void()> lay;
        std::vector<std::string> found;
    };
    // clang-format off
    const Case cases[] = {
        {"none", [] {}, {}},
        {"a copy", [] { leaveCopy(Copy); }, {Copy}},
        {"two copies", [] { leaveCopy(Copy); leaveCopy("DEMO.DAT.00ff00ff.old"); },
         {"DEMO.DAT.00ff00ff.old", Copy}},
        {"seven digits", [] { leaveCopy("DEMO.DAT.1a2b3c4.old"); }, {}},
        {"upper-case digits", [] { leaveCopy("DEMO.DAT.1A2B3C4D.old"); }, {}},
        {"no hexadecimal digits", [] { leaveCopy("DEMO.DAT.1a2b3c4g.old"); }, {}},
        {"another ending", [] { leaveCopy("DEMO.DAT.1a2b3c4d.tmp"); }, {}},
        {"another data file's", [] { leaveCopy("DEMO.OLD.1a2b3c4d.old"); }, {}},
        {"readable by others", [] { leaveCopy(Copy); ::chmod(Copy.c_str(), 0644); }, {}},
        {"a link", [] { leaveCopy("elsewhere"); fs::create_symlink("elsewhere", Copy); }, {}},
        {"a directory", [] { fs::create_directory(Copy); ::chmod(Copy.c_str(), 0700); }, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDirectory(".");
        writeFile("DEMO.DAT", Demo);
        c.lay();
        std::vector<std::string> found;
        for (const SystemPath& copy : leftoverRewriteCopies("demo.dat")) {
            found.push_back(fs::path(copy.bytes()).filename().string());
        }
        EXPECT_EQ(found, c.found);
    }
}

// The copy a rewrite in place really makes (of a data file with a second name) is found
// while it is there, under whatever random name it took.
TEST_F(LeftoverCopy, TheCopyThatARewriteMakesIsFound) {
    writeFile("DEMO.DAT", Demo);
    ASSERT_EQ(::link("DEMO.DAT", "SECOND.DAT"), 0);
    FileRewrite rewrite;
    ASSERT_EQ(rewrite.prepare(resolveFileTarget("DEMO.DAT"), "new contents", true, false), 0);
    ASSERT_EQ(rewrite.method(), FileRewrite::Method::InPlace);
    const std::vector<SystemPath> found = leftoverRewriteCopies("demo.dat");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(readBytes(found.front().bytes()), Demo);
}

// Another user's file under such a name is not the program's copy.
TEST_F(LeftoverCopy, AnotherUsersFileIsNoCopy) {
    writeFile("DEMO.DAT", Demo);
    leaveCopy(Copy);
    if (::chown(Copy.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "only root gives a file to another user";
    }
    EXPECT_TRUE(leftoverRewriteCopies("DEMO.DAT").empty());
}

// The copy beside the file that a link reaches is found, and named by its whole path.
TEST_F(LeftoverCopy, TheCopyBesideALinksTargetIsNamedByItsPath) {
    fs::create_directory("real");
    writeFile("real/DEMO.DAT", Demo);
    leaveCopy("real/" + Copy);
    fs::create_symlink("real/DEMO.DAT", "DEMO.DAT");
    HeldText errors;
    EXPECT_EQ(computeFiles({"demo.dat"}, clock, errors), 0);
    const std::string path = fs::canonical("real").string() + "/" + Copy;
    EXPECT_EQ(errors.text().substr(0, errors.text().find('\n')),
              "An older copy of DEMO.DAT is kept in " + path + ": the last save was interrupted.");
}

// On the command line the line goes to standard error before anything else of the run,
// also from the commands that otherwise say nothing when they succeed; the copy stays.
TEST_F(LeftoverCopy, TheCommandsNameItOnStandardError) {
    struct Case {
        const char* what;
        std::function<int(TextOutput& errors)> run;
    };
    const Case cases[] = {
        {"--compute",
         [this](TextOutput& errors) { return computeFiles({"demo.dat"}, clock, errors); }},
        {"--export",
         [](TextOutput& errors) {
             HeldText out;
             return exportDataFile("demo.dat", ExportFormat::Csv, out, errors);
         }},
        {"--plot",
         [](TextOutput& errors) { return computeInMemory("demo.dat", errors).run ? 0 : 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile("DEMO.DAT", Demo);
        leaveCopy(Copy, "the old contents\r\n");
        HeldText errors;
        EXPECT_EQ(c.run(errors), 0);
        EXPECT_EQ(errors.text().substr(0, errors.text().find('\n')), Line) << errors.text();
        EXPECT_EQ(contentOf(Copy), "the old contents\r\n");
    }
    // A data file that the interruption left unreadable: the line comes before the refusal.
    removeFilesIn(".");
    writeFile("DEMO.DAT", "");
    leaveCopy(Copy);
    HeldText errors;
    EXPECT_EQ(computeFiles({"demo.dat"}, clock, errors), 1);
    EXPECT_EQ(errors.text().substr(0, errors.text().find('\n')), Line);
}

// On the title screen the line stands below whatever follows the choice of the name.
TEST_F(LeftoverCopy, TheTitleScreenNamesItBelowWhatFollows) {
    struct Case {
        const char* what;
        std::string data;   // "" leaves no data file
        std::string shown;  // on the screen that follows
    };
    const Case cases[] = {
        {"a data file: the main menu", Demo, "Do what with this file ?"},
        {"an empty file: the refusal", "\x1a", "RETURN to continue..."},
        {"no data file: the new-file question", "", "OK to create it?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        if (!c.data.empty()) {
            writeFile("DEMO.DAT", c.data);
        }
        leaveCopy(Copy);
        device.type("demo.dat\r");
        EXPECT_FALSE(run().has_value());  // waiting for a key
        EXPECT_NE(shown().find(c.shown), std::string::npos) << shown();
        EXPECT_EQ(row(21),
                  "An older copy of DEMO.DAT is kept in DEMO.DAT.1a2b3c4d.old: the last save was" +
                      std::string(3, ' '));
        EXPECT_EQ(row(22), "interrupted." + std::string(68, ' '));
        EXPECT_EQ(contentOf(Copy), Demo);
    }
}

}  // namespace
}  // namespace kavren::test
