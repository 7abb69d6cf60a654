/*
 * Checks how the two output names are derived from the name of a data file, and when a pair of
 * names is refused. The derivation is tested on text alone, while the tests for usable names run
 * in a temporary directory, because there it also matters which files the names reach on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "compute/output_names.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

// A backslash is an ordinary character here, so "C:\V1.2\BASIN" is cut at the point in "V1.2". The
// finished name is cut to 40 characters, path included: "V1.2/" and 36 letters make 41, which
// costs the last letter and the whole extension.
TEST(DeriveOutputNames, BaseUpToTheFirstPointOfTheFilesOwnName) {
    struct Case {
        std::string data, summary, aggregation;
    };
    // 36 letters and a four-character extension make exactly 40, the longest case in which nothing
    // is lost.
    const std::string name36(36, 'N');
    const Case cases[] = {
        {"BASIN.DAT", "BASIN.KVL", "BASIN.AGG"},
        {"BASIN", "BASIN.KVL", "BASIN.AGG"},
        {"C:\\WORK\\BASIN.DAT", "C:\\WORK\\BASIN.KVL", "C:\\WORK\\BASIN.AGG"},
        {"C:\\V1.2\\BASIN", "C:\\V1.KVL", "C:\\V1.AGG"},
        {"..\\BASIN.DAT", ".KVL", ".AGG"},
        {".", ".KVL", ".AGG"},
        {"A.B.C", "A.KVL", "A.AGG"},
        {"BASIN.", "BASIN.KVL", "BASIN.AGG"},
        {"", ".KVL", ".AGG"},
        // Only the file's own name, after the last "/", is cut: the outputs stay beside it.
        {"V1.2/DEMO.DAT", "V1.2/DEMO.KVL", "V1.2/DEMO.AGG"},
        {"./A.DAT", "./A.KVL", "./A.AGG"},
        {"../BASIN.DAT", "../BASIN.KVL", "../BASIN.AGG"},
        {"/TMP/V.1/X.Y/PLAN", "/TMP/V.1/X.Y/PLAN.KVL", "/TMP/V.1/X.Y/PLAN.AGG"},
        {"A.B/.HIDDEN", "A.B/.KVL", "A.B/.AGG"},
        {"SUB/", "SUB/.KVL", "SUB/.AGG"},
        {"V1.2/" + name36, "V1.2/" + name36.substr(0, 35), "V1.2/" + name36.substr(0, 35)},
        // Without a point the extension is cut to keep 40 characters.
        {name36, name36 + ".KVL", name36 + ".AGG"},
        {name36 + "7", name36 + "7.KV", name36 + "7.AG"},
        {name36 + "78", name36 + "78.K", name36 + "78.A"},
        {name36 + "789", name36 + "789.", name36 + "789."},
        {name36 + "789A", name36 + "789A", name36 + "789A"},
        // A point late in a long name keeps the whole extension.
        {name36 + "789.X", name36 + "789.", name36 + "789."},
        {name36 + ".XYZ", name36 + ".KVL", name36 + ".AGG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const OutputNames names = deriveOutputNames(c.data);
        EXPECT_EQ(names.summaryFileName, c.summary);
        EXPECT_EQ(names.aggregationFileName, c.aggregation);
    }
}

class OutputNamesUsable : public test::InTemporaryDirectory {};

TEST_F(OutputNamesUsable, OutputsMustDifferFromEachOtherAndFromTheData) {
    struct Case {
        std::string data;
        bool usable;
    };
    // With 39 letters only the point of the extension fits, so both outputs get the same name and
    // are refused. With 40 both also equal the data name. With 37 they end in ".KV" and ".AG",
    // which still differ.
    const std::string name39(39, 'B');
    const Case cases[] = {
        {"BASIN.DAT", true},  {"BASIN", true},         {"..\\BASIN.DAT", true},
        {name39, false},      {name39 + "C", false},   {"BASIN.KVL", false},
        {"BASIN.AGG", false}, {"BASIN.KVL.DAT", true}, {std::string(36, 'N') + "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(outputNamesUsable(deriveOutputNames(c.data), c.data), c.usable);
    }
}

TEST_F(OutputNamesUsable, NamesAreComparedAsTheFileLayerResolvesThem) {
    // On disk in lower case: the typed name and the derived names reach the same files.
    std::ofstream("plan.kvl") << "data";
    // As text the two names differ, but they reach one file, so the report would overwrite its own
    // data.
    EXPECT_FALSE(outputNamesUsable(OutputNames{"PLAN.KVL", "PLAN.AGG"}, "plan.kvl"));
    std::filesystem::create_directory("sub");
    std::ofstream("sub/site.dat") << "data";
    // A hard link gives the data file a second name in another directory, which no comparison of
    // spelling or path could reveal.
    std::filesystem::create_hard_link("sub/site.dat", "SITE.AGG");
    EXPECT_FALSE(outputNamesUsable(OutputNames{"SUB/SITE.KVL", "SITE.AGG"}, "SUB/SITE.DAT"));
    // The same data is accepted once both outputs lie in its own directory, where neither name
    // reaches an existing file.
    EXPECT_TRUE(outputNamesUsable(OutputNames{"SUB/SITE.KVL", "SUB/SITE.AGG"}, "SUB/SITE.DAT"));
}

}  // namespace
}  // namespace kavren::test
