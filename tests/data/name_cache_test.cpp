// One file's run asks the system about each name once: what the file layer keeps while a
// NameCacheScope lives, and the names it takes as they are.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/directory_index.h"
#include "data/file_claim.h"
#include "data/file_rewrite.h"
#include "data/files.h"
#include "data/name_matching.h"
#include "data/replacement_file.h"
#include "support/temp_dir.h"

namespace kavren {
namespace {

namespace fs = std::filesystem;

// Entries that count the questions they are asked, answered by reading the directory.
class CountedEntries final : public DirectoryEntries {
  public:
    std::optional<std::string> firstCaseBlindMatch(const std::string& directory,
                                                   std::string_view component) override {
        ++questions;
        return scan_.firstCaseBlindMatch(directory, component);
    }
    std::optional<std::vector<std::string>> namesStartingWith(const std::string& directory,
                                                              std::string_view prefix) override {
        ++questions;
        return scan_.namesStartingWith(directory, prefix);
    }

    int questions = 0;

  private:
    DirectoryScan scan_;
};

class NameCaching : public test::InTemporaryDirectory {};

TEST_F(NameCaching, ReadingADirectoryOnceMatchesAsReadingItEachTime) {
    for (const char* name : {"Demo.dat", "dEMO.dat", "other.dat", "x.kvl", "X.KVL2"}) {
        test::writeBytes(name, "x");
    }
    fs::create_directories("Work/Sub");
    test::writeBytes("Work/Sub/data.dat", "x");
    const char* typed[] = {"DEMO.DAT",    "demo.dat",   "OTHER.DAT",         "X.KVL",
                           "x.kvl2",      "NONE.DAT",   "WORK/SUB/DATA.DAT", "work/sub/NEW.DAT",
                           "WORK/NONE/X", "./WORK/SUB/"};
    DirectoryReadOnce once;
    DirectoryScan scan;
    for (const char* name : typed) {
        EXPECT_EQ(matchNameIgnoringCase(name, once), matchNameIgnoringCase(name, scan)) << name;
    }
    // Each directory as its name spells it ("", "Work/", "Work/Sub/", "./", "./Work/"): read
    // once for all those names.
    EXPECT_EQ(once.directoryReads(), 5u);
}

TEST_F(NameCaching, WithinAScopeEachNameIsMatchedOnce) {
    test::writeBytes("demo.dat", "x");
    CountedEntries counted;
    setFileNameEntries(&counted);
    {
        NameCache cache;
        NameCacheScope scope(cache);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(resolveFileName("DEMO.DAT"), "demo.dat");
            EXPECT_EQ(resolveFileName("DEMO.KVL"), "DEMO.KVL");
        }
        EXPECT_EQ(counted.questions, 2);
        EXPECT_EQ(cache.matchesMade(), 2u);
        // A file made in the run leaves the name where it was matched.
        test::writeBytes("demo.kvl", "");
        EXPECT_EQ(resolveFileName("DEMO.KVL"), "DEMO.KVL");
    }
    // Outside the scope each use asks again, and sees the file.
    EXPECT_EQ(resolveFileName("DEMO.KVL"), "demo.kvl");
    EXPECT_EQ(resolveFileName("DEMO.KVL"), "demo.kvl");
    EXPECT_EQ(counted.questions, 4);
    setFileNameEntries(nullptr);
}

TEST_F(NameCaching, WithoutEntriesSetTheRunReadsEachDirectoryOnce) {
    test::writeBytes("demo.dat", "x");
    NameCache cache;
    NameCacheScope scope(cache);
    EXPECT_EQ(resolveFileName("DEMO.DAT"), "demo.dat");
    EXPECT_EQ(resolveFileName("DEMO.KVL"), "DEMO.KVL");
    EXPECT_EQ(resolveFileName("DEMO.AGG"), "DEMO.AGG");
    EXPECT_EQ(cache.directoryReads(), 1u);
}

// A batch's index looks at each directory once in a file's run (notices, times) and again
// in the next run, where another program's change meanwhile is seen.
TEST_F(NameCaching, TheIndexLooksAtADirectoryOnceARun) {
    test::writeBytes("a.dat", "x");
    DirectoryIndex index;
    FileNameIndexScope indexed(index);
    {
        NameCache cache;
        NameCacheScope run(cache);
        EXPECT_EQ(resolveFileName("A.DAT"), "a.dat");
        test::writeBytes("b.kvl", "");
        EXPECT_EQ(resolveFileName("B.KVL"), "B.KVL");  // the directory as first looked at
    }
    NameCache next;
    NameCacheScope run(next);
    EXPECT_EQ(resolveFileName("B.KVL"), "b.kvl");
    EXPECT_EQ(index.directoryReads(), 1u);
}

// Within a run each path is looked at once, also by what asks about a file's kind or claims
// it; a change the program makes through the file layer has paths looked at again, and
// another program's change counts from the next run.
TEST_F(NameCaching, EachPathIsLookedAtOnceUntilTheProgramChangesAFile) {
    test::writeBytes("demo.dat", "x");
    NameCache cache;
    NameCacheScope scope(cache);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* name;
        FileKind kind;
        std::size_t looked;
    };
    // clang-format off
    const Step steps[] = {
        // Matching looks at DEMO.DAT (not there as spelled); asking the kind, at demo.dat.
        {"the first look", [] {},                                  "DEMO.DAT", FileKind::Regular, 2},
        {"asked again",    [] {},                                  "DEMO.DAT", FileKind::Regular, 2},
        {"claimed",        [] { FileClaim claim;
                                ASSERT_EQ(claim.claim("DEMO.DAT"), 0); }, "DEMO.DAT", FileKind::Regular, 2},
        {"not there",      [] {},                                  "NEW.KVL",  FileKind::None,    3},
        {"made by another program",
                           [] { test::writeBytes("NEW.KVL", ""); }, "NEW.KVL",  FileKind::None,    3},
        // Making OTHER.KVL looks at its name first, then NEW.KVL is looked at again.
        {"the program makes a file",
                           [] { OutputFile file;
                                ASSERT_EQ(file.create("OTHER.KVL", Creation::Replace), 0); },
                                                                   "NEW.KVL",  FileKind::Regular, 5},
        {"the program removes one",
                           [] { ASSERT_EQ(removeFile("NEW.KVL"), 0); }, "NEW.KVL", FileKind::None, 6},
    };
    // clang-format on
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(fileKind(step.name, Links::Refuse), step.kind);
        EXPECT_EQ(cache.pathsLookedAt(), step.looked);
    }
}

// The copies a save in place left are found from the run's one reading of the directory,
// which the names matched later in the run share, or from a batch's index, which sees a copy
// another program left before the next run.
TEST_F(NameCaching, LeftoverCopiesAreFoundFromTheRunsReading) {
    test::writeBytes("DEMO.DAT", "x");
    const auto leaveCopy = [](const char* name) {
        test::writeBytes(name, "x");
        ASSERT_EQ(::chmod(name, 0600), 0);
    };
    leaveCopy("DEMO.DAT.0badcafe.old");
    const auto copies = [] {
        std::vector<std::string> names;
        for (const SystemPath& copy : leftoverRewriteCopies("DEMO.DAT")) {
            names.push_back(copy.bytes());
        }
        return names;
    };
    {
        NameCache cache;
        NameCacheScope run(cache);
        EXPECT_EQ(copies(), std::vector<std::string>{"DEMO.DAT.0badcafe.old"});
        EXPECT_EQ(cache.directoryReads(), 1u);
        EXPECT_EQ(resolveFileName("demo.kvl"), "demo.kvl");
        EXPECT_EQ(cache.directoryReads(), 1u);
    }
    DirectoryIndex index;
    FileNameIndexScope indexed(index);
    for (int run = 0; run < 3; ++run) {
        NameCache cache;
        NameCacheScope scope(cache);
        if (run == 2) {
            leaveCopy("DEMO.DAT.00000001.old");
        }
        const std::vector<std::string> expected =
            run < 2 ? std::vector<std::string>{"DEMO.DAT.0badcafe.old"}
                    : std::vector<std::string>{"DEMO.DAT.00000001.old", "DEMO.DAT.0badcafe.old"};
        EXPECT_EQ(copies(), expected) << "run " << run;
        EXPECT_EQ(index.directoryReads(), 1u) << "run " << run;
    }
}

// A name the file layer gave out is used as it is; one given on the command line in the
// system's spelling is matched as any name is.
TEST_F(NameCaching, MatchedPathsAreTakenAsTheyAre) {
    test::writeBytes("demo.dat", "x");
    EXPECT_EQ(resolveFileName(SystemPath("DEMO.DAT")), "demo.dat");
    EXPECT_EQ(resolveFileName(SystemPath::matched("DEMO.DAT")), "DEMO.DAT");
    const SystemPath resolved = resolveFileName("DEMO.DAT");
    EXPECT_TRUE(resolved.isMatched());
    EXPECT_TRUE((resolved + ".tmp").isMatched());
    EXPECT_TRUE(nameBeside(resolved, ".old").isMatched());
    EXPECT_FALSE(nameBeside(SystemPath("DEMO.DAT"), ".old").isMatched());
    EXPECT_EQ(directoryOf(SystemPath::matched("sub/DEMO.DAT")), "sub/");
    EXPECT_TRUE(directoryOf(SystemPath::matched("sub/DEMO.DAT")).isMatched());
}

TEST(NamesBeside, TheNameIsCutBeforeTheSuffixToTheLimit) {
    struct Case {
        const char* target;
        const char* suffix;
        std::size_t longest;
        std::string expected;
    };
    const std::string longName(250, 'n');
    const Case cases[] = {
        {"DEMO.KVL", ".tmp", 255, "DEMO.KVL.tmp"},
        {"dir/DEMO.KVL", ".tmp", 255, "dir/DEMO.KVL.tmp"},
        {"dir/DEMO.KVL", ".tmp", 10, "dir/DEMO.K.tmp"},  // the directory part is never cut
        {"DEMO.KVL", ".tmp", 12, "DEMO.KVL.tmp"},        // exactly the limit
        {"DEMO.KVL", ".tmp", 11, "DEMO.KV.tmp"},
        {"DEMO.KVL", ".previous0", 5, ".previous0"},  // a suffix longer than the limit stays
        {longName.c_str(), ".12345678.tmp", 255, std::string(242, 'n') + ".12345678.tmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameBeside(SystemPath(c.target), c.suffix, c.longest), c.expected)
            << c.target << " " << c.longest;
    }
    EXPECT_EQ(nameBeside(SystemPath(longName), ".old"), longName + ".old");  // NAME_MAX
}

// A claimed file's place is an absolute name: the name itself after the working directory,
// or, where it holds "." or ".." or is a link, the canonical name of the file reached.
TEST_F(NameCaching, AClaimedFilesPlaceIsAbsolute) {
    fs::create_directory("sub");
    test::writeBytes("old.kvl", "earlier");
    test::writeBytes("sub/in.kvl", "earlier");
    fs::create_symlink("sub/in.kvl", "link.kvl");
    const std::string here = fs::current_path().string();
    struct Case {
        const char* name;
        std::string target;
    };
    const Case cases[] = {
        {"OLD.KVL", here + "/old.kvl"},        {"./OLD.KVL", here + "/old.kvl"},
        {"SUB/../OLD.KVL", here + "/old.kvl"}, {"SUB/IN.KVL", here + "/sub/in.kvl"},
        {"LINK.KVL", here + "/sub/in.kvl"},    {"NEW.KVL", here + "/NEW.KVL"},
    };
    for (const Case& c : cases) {
        for (const bool cached : {false, true}) {
            NameCache cache;
            std::optional<NameCacheScope> scope;
            if (cached) {
                scope.emplace(cache);
            }
            FileClaim claim;
            ASSERT_EQ(claim.claim(c.name), 0) << c.name;
            EXPECT_EQ(claim.target(), c.target) << c.name;
        }
    }
}

}  // namespace
}  // namespace kavren
