/*
 * Runs the whole computation on small data files and checks what it leaves behind: the exit code,
 * the screen and the files in the directory. A run ends in one of three ways: normally with code
 * 0, refused with code 1 and a notice on the screen, or with a runtime error whose number becomes
 * the exit code and whose location names the failing routine. Most tests after the screen ones
 * guard one rule, that a run which fails or is refused leaves the data file and earlier outputs as
 * they were.
 */
#include <sys/stat.h>

#include <cerrno>
#include <set>

#include "compute/read_components.h"
#include "compute_fixture.h"
#include "console/emphasis.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

// Every component has the values 1, 2, 3. The numbered names let a test look for the last one in
// the report.
std::string pointComponents(int count) {
    std::vector<std::array<std::string, 4>> components;
    for (int i = 1; i <= count; ++i) {
        components.push_back({"Item " + std::to_string(i), "1", "2", "3"});
    }
    return dataFile("0.5", components);
}

// The names in the working directory.
std::set<std::string> filesHere() {
    // A set, because directory order is unspecified. Comparing the whole set also catches any
    // stray file that a run leaves.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

using ComputationScreen = ComputationRun;

TEST_F(ComputationScreen, ClosingScreenShowsBothNamesHighlighted) {
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    // The menu's colours and something on the whole screen, the last row included.
    emphasisOff(console);
    // The text must cover the first and the last row: the run has to clear the one and leave the
    // other.
    console.setWindow(1, 1, 80, 25);
    console.moveCursor(1, 1);
    console.write("old text");
    console.moveCursor(1, 25);
    console.write("last row stays");

    EXPECT_EQ(run("ONE.DAT").exitCode, 0);

    EXPECT_EQ(row(1), std::string(80, ' '));
    // One mark for each component; ONE.DAT has one.
    EXPECT_EQ(row(6), padded("Writing output " + marks(1)));
    EXPECT_EQ(row(7), std::string(80, ' '));
    EXPECT_EQ(row(8), padded("  Output summary file :   ONE.KVL  "));
    EXPECT_EQ(row(9), std::string(80, ' '));
    EXPECT_EQ(row(10), padded("Aggregation data file :   ONE.AGG  "));
    EXPECT_EQ(row(25), padded("last row stays"));

    // The names and their two blanks each side in emphasis, the labels not.
    EXPECT_TRUE(allAttributes(screen(), 1, 8, 24, 8, Normal));
    EXPECT_TRUE(allAttributes(screen(), 25, 8, 35, 8, Emphasis));
    EXPECT_EQ(attributeAt(screen(), 36, 8), Normal);
    EXPECT_TRUE(allAttributes(screen(), 25, 10, 35, 10, Emphasis));
    EXPECT_EQ(attributeAt(screen(), 36, 10), Normal);
    // Two line ends after the last name.
    EXPECT_EQ(screen().cursorColumn, 1);
    EXPECT_EQ(screen().cursorRow, 12);
    // What the device shows is the final screen.
    EXPECT_EQ(rowText(device.lastShown(), 10), row(10));
}

TEST_F(ComputationScreen, MoreThanSixtyFourMarksPushTheNamesDown) {
    writeFile("PARTS.DAT", pointComponents(65));
    EXPECT_EQ(run("PARTS.DAT").exitCode, 0);
    // "Writing output " has 15 characters, so 65 marks fill the row to column 80 and the cursor
    // moves on to row 7. The names therefore stand in rows 9 and 11 instead of 8 and 10.
    EXPECT_EQ(row(6), "Writing output " + marks(65));
    EXPECT_EQ(row(7), std::string(80, ' '));
    EXPECT_EQ(row(9), padded("  Output summary file :   PARTS.KVL  "));
    EXPECT_EQ(row(11), padded("Aggregation data file :   PARTS.AGG  "));
}

TEST_F(ComputationScreen, NoComponentsEndsAfterTheHead) {
    writeFile("NONE.DAT", expectedFile("NONE.DAT"));
    // Left from an earlier run, to show that its contents do not survive a run without components.
    writeFile("NONE.AGG", "an aggregation file of an earlier run\r\n");

    const RunEnd end = run("NONE.DAT");
    EXPECT_FALSE(end.runtimeError);
    EXPECT_EQ(end.exitCode, 0);

    // No component was begun, so no mark follows the word.
    EXPECT_EQ(row(6), padded("Computing "));
    EXPECT_EQ(row(7), std::string(80, ' '));
    EXPECT_EQ(row(8), padded("       *** No Components ***"));
    for (int r = 9; r <= 24; ++r) {
        EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    }
    EXPECT_EQ(contentOf("NONE.KVL"), expectedFile("NONE.KVL"));
    EXPECT_TRUE(fs::exists("NONE.AGG"));
    // The aggregation file is emptied, neither kept nor removed, while the report is written with
    // its head and the note.
    EXPECT_EQ(fs::file_size("NONE.AGG"), 0u);
}

TEST_F(ComputationRun, ExistingOutputFilesAreReplaced) {
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    // Longer than the new outputs, so writing over the old files without cutting them would leave
    // x's at the end.
    const std::string longer(20000, 'x');
    writeFile("ONE.KVL", longer);
    writeFile("ONE.AGG", longer);
    EXPECT_EQ(run("ONE.DAT").exitCode, 0);
    EXPECT_EQ(contentOf("ONE.KVL"), expectedFile("ONE.KVL"));
    EXPECT_EQ(contentOf("ONE.AGG"), expectedFile("ONE.AGG"));
}

TEST_F(ComputationRun, DataFileNamesIgnoreCaseAndOutputsGoBesideIt) {
    fs::create_directory("work");
    writeFile("work/one.dat", expectedFile("ONE.DAT"));
    EXPECT_EQ(run("WORK/ONE.DAT").exitCode, 0);
    // The existing directory is found whatever its case, while the new file takes its name in the
    // case typed.
    EXPECT_TRUE(fs::exists("work/ONE.AGG"));
    // The report head names the output file as derived from the typed name.
    const std::string report = contentOf("work/ONE.KVL");
    // The name is set to the right in 40 columns: 28 blanks and the 12 characters of
    // "WORK/ONE.KVL", after 13 characters of title, make 53.
    EXPECT_EQ(report.substr(0, 53), "KAVREN  89.02" + std::string(28, ' ') + "WORK/ONE.KVL");
}

TEST_F(ComputationRun, BadNumberStopsWithError106AndWritesNothing) {
    // ONE.DAT with a second component whose Mode ends with a point.
    writeFile("BAD.DAT", expectedFile("ONE.DAT") + "Valve\r\n1\r\n5.\r\n7\r\n");
    writeFile("BAD.KVL", "earlier report");
    const RunEnd end = run("BAD.DAT");
    EXPECT_TRUE(end.runtimeError);
    EXPECT_EQ(end.exitCode, 106);
    EXPECT_EQ(end.location, "readNumber");

    // The earlier report stays as it was, and no aggregation file appears.
    EXPECT_EQ(contentOf("BAD.KVL"), "earlier report");
    EXPECT_FALSE(fs::exists("BAD.AGG"));
    EXPECT_EQ(filesHere(), (std::set<std::string>{"BAD.DAT", "BAD.KVL"}));
    // The marks of the two components begun.
    EXPECT_EQ(row(6), padded("Computing " + marks(2)));
}

TEST_F(ComputationRun, BadDependencyStopsBeforeAnyOutput) {
    // The dependency is read ahead of the components, so its comma stops the run before any of
    // them.
    writeFile("BAD.DAT", dataFile("0,5", {{"A", "1", "2", "3"}}));
    const RunEnd end = run("BAD.DAT");
    EXPECT_TRUE(end.runtimeError);
    EXPECT_EQ(end.exitCode, 106);
    EXPECT_EQ(filesHere(), (std::set<std::string>{"BAD.DAT"}));
}

TEST_F(ComputationRun, OverflowStopsWithError205AndWritesNothing) {
    struct Case {
        std::array<std::string, 4> component;
        int copies;
        std::string location;
    };
    // The largest real lies between 1.6e38 and 2e38. In the first case the squares reach 1e40; in
    // the second 1e38 + 1.5e38 is already too large before the division by 3. In the third three
    // copies add up to 1.5e38 and the fourth makes 2e38. Its values are equal because a component
    // with a spread of that size would overflow in its own squares.
    const std::vector<Case> cases = {
        {{"Squares too large", "1e20", "2e20", "3e20"}, 1, "estimateComponent"},
        {{"Mean too large", "1e38", "1.5e38", "1.6e38"}, 1, "estimateComponent"},
        // Each component fits; their sum does not.
        {{"Large point", "5e37", "5e37", "5e37"}, 4, "readComponents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component[0]);
        writeFile("BIG.DAT", dataFile("0.5", std::vector<std::array<std::string, 4>>(
                                                 static_cast<std::size_t>(c.copies), c.component)));
        const RunEnd end = run("BIG.DAT");
        EXPECT_TRUE(end.runtimeError);
        EXPECT_EQ(end.exitCode, 205);
        EXPECT_EQ(end.location, c.location);
        EXPECT_EQ(filesHere(), (std::set<std::string>{"BIG.DAT"}));
    }
}

TEST_F(ComputationRun, OverflowInTheAggregationStopsWithError205) {
    // A dependency far outside 0 to 1 extrapolates the blend beyond the largest real.
    writeFile("FAR.DAT", dataFile("1e37", {{"A", "0", "5", "100"}, {"B", "0", "50", "100"}}));
    const RunEnd end = run("FAR.DAT");
    EXPECT_TRUE(end.runtimeError);
    EXPECT_EQ(end.exitCode, 205);
    EXPECT_EQ(end.location, "aggregateEstimates");
    // The estimates' rows were written before the aggregation failed.
    EXPECT_EQ(row(6), padded("Writing output " + marks(2)));
    // The rows had been written only to the report's text: no file is created until the
    // aggregation has succeeded.
    EXPECT_EQ(filesHere(), (std::set<std::string>{"FAR.DAT"}));
}

TEST_F(ComputationRun, FilesThatCannotBeOpenedOrCreatedStopTheRun) {
    struct Case {
        std::string description;
        std::string dataFileName;
        int error;
        std::vector<std::string> absent;  // files the run must not have created
    };
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    writeFile("TWO.DAT", expectedFile("ONE.DAT"));
    // A directory under the report's name makes the report impossible to create although the data
    // file is good. The aggregation file must then not appear either.
    fs::create_directory("TWO.KVL");
    fs::create_directory("DIRECTORY.DAT");
    const std::vector<Case> cases = {
        {"missing data file", "MISSING.DAT", ENOENT, {"MISSING.KVL", "MISSING.AGG"}},
        {"data file is a directory", "DIRECTORY.DAT", EISDIR, {"DIRECTORY.KVL"}},
        {"report name is a directory", "TWO.DAT", EISDIR, {"TWO.AGG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const RunEnd end = run(c.dataFileName);
        EXPECT_TRUE(end.runtimeError);
        // For files the exit code is the system's own error number.
        EXPECT_EQ(end.exitCode, c.error);
        EXPECT_EQ(end.location, "runComputation");
        for (const std::string& name : c.absent) {
            EXPECT_FALSE(fs::exists(name)) << name;
        }
    }
}

TEST_F(ComputationRun, CollidingOutputNamesAreRefusedBeforeAnyFileIsTouched) {
    struct Case {
        std::string description;
        std::string dataFileName;
        std::vector<std::string> outputs;  // existing files that must stay as they are
    };
    const std::string name39(39, 'B');
    const std::string name40(40, 'C');
    // Output names are cut at 40 characters. A base of 39 keeps only the point of either
    // extension, so the two outputs coincide; a base of 40 keeps nothing of it, and both would
    // overwrite the data file. In the last two cases just one output is the data file, and the
    // other must stay untouched as well.
    const std::vector<Case> cases = {
        {"39 characters: both outputs are the base and a point", name39, {name39 + "."}},
        {"40 characters: both outputs are the data file", name40, {}},
        {"the data file has the report's extension", "PLAN.KVL", {"PLAN.AGG"}},
        {"the data file has the aggregation extension", "PLAN.AGG", {"PLAN.KVL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const std::string data = expectedFile("ONE.DAT");
        writeFile(c.dataFileName, data);
        for (const std::string& output : c.outputs) {
            writeFile(output, "earlier output");
        }
        // The time would also show a rewrite with the same contents.
        const auto before = fs::last_write_time(c.dataFileName);

        const RunEnd end = run(c.dataFileName);
        // A refusal is an orderly end with a notice, not a runtime error.
        EXPECT_FALSE(end.runtimeError);
        EXPECT_EQ(end.exitCode, 1);

        EXPECT_EQ(contentOf(c.dataFileName), data);
        EXPECT_EQ(fs::last_write_time(c.dataFileName), before);
        for (const std::string& output : c.outputs) {
            EXPECT_EQ(contentOf(output), "earlier output");
        }
        EXPECT_EQ(row(6), padded("Computing "));
        EXPECT_EQ(row(8), padded("       *** Output file names not usable ***"));
        for (const std::string& output : c.outputs) {
            // Removing the files of this case lets the check below find anything the run added,
            // and gives the next case an empty directory.
            fs::remove(output);
        }
        fs::remove(c.dataFileName);
        EXPECT_TRUE(fs::is_empty(".")) << "the run created a file";
    }
}

TEST_F(ComputationRun, OutputThatIsALinkToTheDataFileIsRefused) {
    writeFile("SITE.DAT", expectedFile("ONE.DAT"));
    // The names differ but lead to the same file, so comparing names is not enough: writing the
    // report through the link would destroy the data.
    fs::create_symlink("SITE.DAT", "SITE.KVL");
    EXPECT_EQ(run("SITE.DAT").exitCode, 1);
    EXPECT_EQ(contentOf("SITE.DAT"), expectedFile("ONE.DAT"));
    EXPECT_FALSE(fs::exists("SITE.AGG"));
}

TEST_F(ComputationRun, TheFullTableOf992ComponentsIsComputed) {
    // 992 is the largest count accepted.
    writeFile("FULL.DAT", pointComponents(992));
    EXPECT_EQ(run("FULL.DAT").exitCode, 0);
    const std::string report = contentOf("FULL.KVL");
    // The blank after the number belongs to the padded name cell.
    EXPECT_NE(report.find("Item 992 "), std::string::npos);
    EXPECT_NE(report.find("\r\nAGGREGATION  "), std::string::npos);
    // The first line is 13 characters and its line end.
    EXPECT_EQ(contentOf("FULL.AGG").substr(0, 15), "KAVRENAGG89.2\r\n");
}

TEST_F(ComputationRun, MoreThan992ComponentsAreRefusedWithoutWritingAnything) {
    writeFile("HUGE.DAT", pointComponents(993));
    writeFile("HUGE.KVL", "earlier report");
    writeFile("HUGE.AGG", "earlier aggregation");
    const RunEnd end = run("HUGE.DAT");
    EXPECT_FALSE(end.runtimeError);
    EXPECT_EQ(end.exitCode, 1);

    // Unlike a run without components, this one leaves the earlier aggregation file as it was.
    EXPECT_EQ(contentOf("HUGE.KVL"), "earlier report");
    EXPECT_EQ(contentOf("HUGE.AGG"), "earlier aggregation");
    EXPECT_EQ(filesHere(), (std::set<std::string>{"HUGE.AGG", "HUGE.DAT", "HUGE.KVL"}));

    // "Computing " and 992 marks fill rows 6 to 18; the notice follows an empty line.
    EXPECT_EQ(row(6), "Computing " + marks(70));
    // After the 70 marks in row 6, 922 remain: eleven full rows, 7 to 17, and 42 marks in row 18.
    EXPECT_EQ(row(18), padded(marks(992 - 70 - 11 * 80)));
    EXPECT_EQ(row(20), padded("       *** More than 992 components ***"));
    EXPECT_EQ(row(22), padded("  KAVREN computes at most 992 components; no file was written."));
}

}  // namespace
}  // namespace kavren::test
