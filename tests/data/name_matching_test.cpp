#include "data/name_matching.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/directory_index.h"
#include "data/files.h"
#include "support/temp_dir.h"

namespace kavren {
namespace {

namespace fs = std::filesystem;

// Every test runs on the reading of each directory (the reference) and on the index kept
// from notices: both must give the same names.
struct EntriesSource {
    const char* name;
    std::function<std::unique_ptr<DirectoryEntries>()> make;
};

void PrintTo(const EntriesSource& source, std::ostream* out) {
    *out << source.name;
}

const EntriesSource Sources[] = {
    {"Scan", [] { return std::make_unique<DirectoryScan>(); }},
    {"Index", [] { return std::make_unique<DirectoryIndex>(); }},
};

class CaseBlindNames : public test::InTemporaryDirectory,
                       public ::testing::WithParamInterface<EntriesSource> {
  protected:
    std::string match(std::string_view name) { return matchNameIgnoringCase(name, *entries_); }
    DirectoryEntries& entries() { return *entries_; }

  private:
    std::unique_ptr<DirectoryEntries> entries_ = GetParam().make();
};

TEST_P(CaseBlindNames, EachComponentIsMatchedByTheRules) {
    for (const char* name : {"Demo.dat", "dEMO.dat", "DEMO.DAT", "other.dat", "d\xC3\xA9mo.dat"}) {
        test::writeBytes(name, "x");
    }
    fs::create_directories("Work/Sub");
    test::writeBytes("Work/Sub/data.dat", "x");
    struct Case {
        const char* typed;
        const char* resolved;
    };
    // clang-format off
    const Case cases[] = {
        {"DEMO.DAT",                  "DEMO.DAT"},           // an exact match wins
        {"Demo.dat",                  "Demo.dat"},
        {"demo.DAT",                  "DEMO.DAT"},           // else the first in byte order
        {"OTHER.DAT",                 "other.dat"},
        {"NONE.DAT",                  "NONE.DAT"},           // no match: as given
        {"D\xC3\x89MO.DAT",           "D\xC3\x89MO.DAT"},    // only a to z ignore case
        {"WORK/SUB/DATA.DAT",         "Work/Sub/data.dat"},  // every component matched
        {"work/Sub/NEW.DAT",          "Work/Sub/NEW.DAT"},   // a new file in a matched directory
        {"WORK/NONE/DATA.DAT",        "Work/NONE/DATA.DAT"}, // after a missing component, as given
        {"./WORK/../work/SUB/DATA.DAT", "./Work/../Work/Sub/data.dat"},
        {"WORK/SUB/",                 "Work/Sub/"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(match(c.typed), c.resolved) << c.typed;
    }
    const std::string absolute = directory().string() + "/WORK/SUB/DATA.DAT";
    EXPECT_EQ(match(absolute), directory().string() + "/Work/Sub/data.dat");
}

// One matcher asked again and again while the directory changes between the questions (as
// the program's own outputs, temporaries and renames change it): each answer is the one that
// reading the directory at that moment gives.
TEST_P(CaseBlindNames, ChangesBetweenQuestionsAreSeen) {
    fs::create_directory("sub");
    const std::string absolute = directory().string() + "/SUB/REPORT.KVL";
    struct Step {
        std::function<void()> change;
        const char* typed;
        const char* resolved;
    };
    // clang-format off
    const Step steps[] = {
        {[] {},                                               "REPORT.KVL",     "REPORT.KVL"},
        {[] { test::writeBytes("report.kvl", ""); },          "REPORT.KVL",     "report.kvl"},
        {[] { test::writeBytes("Report.kvl", ""); },          "REPORT.KVL",     "Report.kvl"},
        {[] { fs::rename("Report.kvl", "rEPORT.kvl"); },      "REPORT.KVL",     "rEPORT.kvl"},
        {[] { fs::remove("rEPORT.kvl"); },                    "REPORT.KVL",     "report.kvl"},
        {[] { fs::rename("report.kvl", "sub/report.kvl"); },  "REPORT.KVL",     "REPORT.KVL"},
        {[] {},                                               "SUB/REPORT.KVL", "sub/report.kvl"},
        {[] { test::writeBytes("REPORT.KVL", ""); },          "report.kvl",     "REPORT.KVL"},
        {[] { fs::rename("sub", "Old"); fs::create_directory("SUB"); },
                                                              "sub/report.kvl", "SUB/report.kvl"},
        {[] { test::writeBytes("SUB/Report.KVL", ""); },      "sub/report.kvl", "SUB/Report.KVL"},
        {[] { fs::remove_all("SUB"); fs::create_directory("sub"); },
                                                              "SUB/REPORT.KVL", "sub/REPORT.KVL"},
        {[] { fs::create_symlink("Old", "link"); },           "LINK/REPORT.KVL", "link/report.kvl"},
        {[] { fs::remove("link"); fs::create_symlink("sub", "link"); },
                                                              "LINK/REPORT.KVL", "link/REPORT.KVL"},
        {[] { fs::rename("Old/report.kvl", "sub/Report.kvl"); },
                                                              "LINK/REPORT.KVL", "link/Report.kvl"},
    };
    // clang-format on
    int number = 0;
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(match(step.typed), step.resolved) << "step " << number << ": " << step.typed;
        ++number;
    }
    // The same directory under its absolute name sees the changes too.
    EXPECT_EQ(match(absolute), directory().string() + "/sub/Report.kvl");
    test::writeBytes("sub/REPORT.kvl", "");
    EXPECT_EQ(match(absolute), directory().string() + "/sub/REPORT.kvl");
    EXPECT_EQ(match("SUB/REPORT.KVL"), "sub/REPORT.kvl");
}

// The names beginning with a prefix follow the directory's changes as the matches do.
TEST_P(CaseBlindNames, NamesWithAPrefixFollowChanges) {
    using Names = std::vector<std::string>;
    struct Step {
        std::function<void()> change;
        Names names;
    };
    // clang-format off
    const Step steps[] = {
        {[] {},                                                     {}},
        {[] { test::writeBytes("DEMO.DAT.1", ""); },                {"DEMO.DAT.1"}},
        {[] { test::writeBytes("demo.dat.2", ""); },                {"DEMO.DAT.1"}},
        {[] { test::writeBytes("DEMO.DAT.0", ""); },                {"DEMO.DAT.0", "DEMO.DAT.1"}},
        {[] { fs::rename("DEMO.DAT.1", "DEMO.DAT.9"); },            {"DEMO.DAT.0", "DEMO.DAT.9"}},
        {[] { fs::remove("DEMO.DAT.0"); },                          {"DEMO.DAT.9"}},
        {[] { fs::rename("demo.dat.2", "DEMO.DAT.2"); },            {"DEMO.DAT.2", "DEMO.DAT.9"}},
    };
    // clang-format on
    int number = 0;
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(entries().namesStartingWith("", "DEMO.DAT."), step.names) << "step " << number;
        ++number;
    }
    EXPECT_EQ(entries().namesStartingWith("none/", "DEMO"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Sources, CaseBlindNames, ::testing::ValuesIn(Sources),
                         [](const auto& info) { return std::string(info.param.name); });

// Every source, the reading once of a file's run too, gives the names that begin with a
// prefix byte for byte, in byte order.
class NamesWithAPrefix : public test::InTemporaryDirectory,
                         public ::testing::WithParamInterface<EntriesSource> {};

TEST_P(NamesWithAPrefix, BeginWithItByteForByte) {
    for (const char* name :
         {"DEMO.DAT", "DEMO.DAT.b.old", "DEMO.DAT.a.old", "Demo.dat.c.old", "demo.dat.d.old",
          "DEMO.DA", "DEMO.DATA", "OTHER.DAT.a.old", "d\xC3\xA9mo.dat"}) {
        test::writeBytes(name, "x");
    }
    fs::create_directories("sub");
    test::writeBytes("sub/DEMO.DAT.e.old", "x");
    using Names = std::vector<std::string>;
    struct Case {
        const char* directory;
        const char* prefix;
        Names names;
    };
    // clang-format off
    const Case cases[] = {
        {"",     "DEMO.DAT.",  {"DEMO.DAT.a.old", "DEMO.DAT.b.old"}},
        {"",     "DEMO.DAT",   {"DEMO.DAT", "DEMO.DAT.a.old", "DEMO.DAT.b.old", "DEMO.DATA"}},
        {"",     "Demo.",      {"Demo.dat.c.old"}},
        {"",     "demo.dat.d", {"demo.dat.d.old"}},
        {"",     "d\xC3\xA9",  {"d\xC3\xA9mo.dat"}},
        {"",     "D\xC3\xA9",  {}},
        {"",     "NONE",       {}},
        {"sub/", "DEMO.DAT.",  {"DEMO.DAT.e.old"}},
    };
    // clang-format on
    const std::unique_ptr<DirectoryEntries> entries = GetParam().make();
    for (const Case& c : cases) {
        EXPECT_EQ(entries->namesStartingWith(c.directory, c.prefix), c.names)
            << c.directory << c.prefix;
    }
    EXPECT_EQ(entries->namesStartingWith("none/", "DEMO"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, NamesWithAPrefix,
    ::testing::Values(Sources[0], Sources[1],
                      EntriesSource{"ReadOnce",
                                    [] { return std::make_unique<DirectoryReadOnce>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

class DirectoryIndexReads : public test::InTemporaryDirectory {};

// A name with a number in it: F7.KVL.
std::string numbered(std::string_view stem, int n, std::string_view extension) {
    std::string name(stem);
    name += std::to_string(n);
    name += extension;
    return name;
}

// A batch asks about many new names in one directory and creates each of them: the
// directory is read once, and read again only when it is no longer the one read.
TEST_F(DirectoryIndexReads, OneDirectoryIsReadOnceWhileItIsTheSame) {
    for (int n = 0; n < 100; ++n) {
        test::writeBytes(numbered("f", n, ".dat"), "x");
    }
    DirectoryIndex index;
    for (int n = 0; n < 100; ++n) {
        const std::string typed = numbered("F", n, ".KVL");
        ASSERT_EQ(matchNameIgnoringCase(typed, index), typed);
        test::writeBytes(numbered("f", n, ".kvl"), "");
        ASSERT_EQ(matchNameIgnoringCase(typed, index), numbered("f", n, ".kvl"));
        ASSERT_EQ(matchNameIgnoringCase(numbered("F", n, ".DAT"), index), numbered("f", n, ".dat"));
    }
    EXPECT_EQ(index.directoryReads(), 1u);

    fs::create_directory("other");
    fs::rename("other", "moved");
    fs::create_directory("OTHER");
    EXPECT_EQ(matchNameIgnoringCase("other/X", index), "OTHER/X");
    EXPECT_EQ(index.directoryReads(), 2u);
}

// The file layer matches through the index while a scope puts it in charge, and reads each
// directory again once the scope has ended.
TEST_F(DirectoryIndexReads, TheFileLayerUsesTheIndexWithinItsScope) {
    test::writeBytes("demo.dat", "x");
    DirectoryIndex index;
    {
        FileNameIndexScope scope(index);
        EXPECT_EQ(resolveFileName("DEMO.KVL"), "DEMO.KVL");
        test::writeBytes("demo.kvl", "");
        EXPECT_EQ(resolveFileName("DEMO.KVL"), "demo.kvl");
        EXPECT_EQ(resolveFileName("DEMO.AGG"), "DEMO.AGG");
        EXPECT_EQ(index.directoryReads(), 1u);
    }
    test::writeBytes("demo.agg", "");
    EXPECT_EQ(resolveFileName("DEMO.AGG"), "demo.agg");
    EXPECT_EQ(index.directoryReads(), 1u);
}

}  // namespace
}  // namespace kavren
