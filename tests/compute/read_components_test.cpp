/*
 * Tests the reading of a data file at two levels. The first tests call readNumber on a bare
 * InputFile and check both the value and the bytes left for the next read, since the fields of a
 * file are read one after another from the same position. The later ones pass whole files to
 * readComponents through the fixture's read(), which refills the shared summary, table and
 * outcome, then builds the report unless there were too many components. Expected numbers are
 * converted to Real before they are compared.
 */
#include "compute/read_components.h"

#include <memory>

#include "base/text_output.h"
#include "compute/line_display.h"
#include "compute/report_writer.h"
#include "compute_fixture.h"
#include "data/field_reader.h"
#include "shell/screen_display.h"

namespace kavren::test {
namespace {

Real real(double value) {
    return Real::fromDouble(value);
}

// The rest of an input file, byte by byte.
std::string remainder(InputFile& file) {
    std::string rest;
    // A negative value from get() is the end of the file. Code 26 is returned as an ordinary byte,
    // so it shows up in the expected remainders.
    for (int byte = file.get(); byte >= 0; byte = file.get()) {
        rest.push_back(static_cast<char>(byte));
    }
    return rest;
}

class ReadNumber : public InTemporaryDirectory {};

TEST_F(ReadNumber, SkipsBlanksAndLinesThenTakesTheRestOfTheLine) {
    struct Case {
        std::string bytes;
        double value;
        std::string rest;  // what the next read starts with
    };
    // "1." and 62 zeros are exactly 64 characters, so the cut falls just before "xyz". Without it
    // the letters would belong to the number and make it invalid, as "12abc" is below.
    const std::string longNumber = "1." + std::string(62, '0') + "xyz";  // cut to 64: "1.000..."
    const Case cases[] = {
        {"12.5\r\nnext", 12.5, "next"},
        {" 12.5\r\nnext", 12.5, "next"},
        {"\t+2\r\n", 2, ""},
        {"1e3\r\n", 1000, ""},
        {"1.5E-3\rnext", 0.0015, "next"},
        {"\r\n\r\n  \r\n7\r\nnext", 7, "next"},  // empty lines are passed over
        {"3 and a remark\r\nnext", 3, "next"},   // the rest of the line is skipped
        {"4\n5\r\nnext", 4, "5\r\nnext"},        // LF alone is a line end
        {"6\r\r\nnext", 6, "\r\nnext"},          // one line end only
        {"8\r\n\r\nnext", 8, "\r\nnext"},
        {"9", 9, ""},
        {"", 0, ""},  // end of file: 0, no error
        {"\r\n  \r\n", 0, ""},
        {"\x1a"
         "5\r\n",
         0,
         "\x1a"
         "5\r\n"},  // code 26 ends the file
        {"  \x1a"
         "5",
         0,
         "\x1a"
         "5"},
        {longNumber + "\r\nnext", 1, "next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        writeFile("N.DAT", c.bytes);
        InputFile file;
        ASSERT_EQ(file.open("N.DAT"), 0);
        EXPECT_EQ(readNumber(file), real(c.value));
        // The value alone would not show a read that took too much or too little. After
        // "4\n5\r\nnext" the 4 must leave "5\r\nnext", with the LF consumed and nothing more.
        EXPECT_EQ(remainder(file), c.rest);
    }
}

// The file is read a block at a time: a number, the blanks and empty lines before it and
// the line end after it read the same wherever a block ends.
TEST_F(ReadNumber, ReadsAlikeAcrossEveryBlockBoundary) {
    struct Case {
        std::string bytes;
        double value;
        std::string rest;
    };
    const Case cases[] = {
        {"12.5\r\nnext", 12.5, "next"},
        {"\r\n  \r\n  -7.25E-3 remark\r\nnext", -0.00725, "next"},
        {"  \x1a"
         "5",
         0,
         "\x1a"
         "5"},
        {"10\x1a\r\n", 10, "\x1a\r\n"},
        {"6\r\r\nnext", 6, "\r\nnext"},
        {"1." + std::string(70, '0') + "9\r\nnext", 1, "next"},  // cut to its first 64
        {"  \r\n", 0, ""},
    };
    for (const Case& c : cases) {
        // The bound is inclusive: split 0 puts the whole case in the second block, and split equal
        // to the size ends the first block right after its last byte.
        for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
            SCOPED_TRACE(c.bytes + ", block ends after " + std::to_string(split));
            // The filler and its two-byte line end take BlockSize - split bytes, so exactly split
            // bytes of the case still fit in the first block. With split 3, "12.5" is divided into
            // "12." and "5".
            const std::string first(InputFile::BlockSize - split - 2, 'p');
            writeFile("N.DAT", first + "\r\n" + c.bytes);
            InputFile file;
            ASSERT_EQ(file.open("N.DAT"), 0);
            // Passes the filler line so that readNumber starts at the first byte of the case.
            skipLine(file, "test");
            EXPECT_EQ(readNumber(file), real(c.value));
            EXPECT_EQ(remainder(file), c.rest);
        }
    }
}

// Code 26 ends the number but is not consumed, nor is the line end behind it, so the next read
// meets the end of the file again.
TEST_F(ReadNumber, NumberEndsAtCode26AndItStays) {
    writeFile("N.DAT", "10\x1a\r\n");
    InputFile file;
    ASSERT_EQ(file.open("N.DAT"), 0);
    EXPECT_EQ(readNumber(file), real(10));
    EXPECT_EQ(remainder(file), "\x1a\r\n");
}

TEST_F(ReadNumber, TextThatIsNotARealIsError106) {
    // Besides malformed text the list holds values beyond the largest Real: 1e64, 2e38 and a 1
    // with 40 zeros. The last has 41 characters, so the cut at 64 does not shorten it. All give
    // the format error, not the overflow error of arithmetic.
    for (const std::string& bad :
         std::vector<std::string>{".5", "5.", "1.2.3", "1,5", "e5", ".", "12abc", "1e64", "2e38",
                                  "--1", "\xfe", std::string("1").append(40, '0')}) {
        SCOPED_TRACE(bad);
        writeFile("N.DAT", bad + "\r\n");
        InputFile file;
        ASSERT_EQ(file.open("N.DAT"), 0);
        try {
            readNumber(file);
            // Does not end the test, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, InvalidNumericFormat);
            EXPECT_EQ(error.location, "readNumber");
        }
    }
}

// readComponents on a data file with the screen's display, and the report written from
// what it read when the run can go on.
class ReadComponents : public ComputationRun {
  protected:
    // A fresh read: a new data file, an empty report, summary and table.
    void read(const std::string& bytes) {
        writeFile("R.DAT", bytes);
        data = std::make_unique<InputFile>();
        report.clear();
        summary = RunSummary{};
        table.clear();
        ASSERT_EQ(data->open("R.DAT"), 0);
        outcome = readComponents(*data, summary, table, display);
        // When there are too many components the table holds only part of the file, so no report
        // is built and the string stays empty.
        if (outcome != ReadOutcome::TooManyComponents) {
            // Written with a display of its own: the screen keeps the reading's marks.
            const ComputedRun run{OutputNames{"R.KVL", "R.AGG"}, summary, table, std::nullopt,
                                  "R.DAT"};
            HeldText lines;
            LineDisplay writing(lines, "R.DAT");
            report = reportText(run, clock.now(), writing);
        }
    }

    // One display serves the whole test, so the marks of repeated read() calls go to the same
    // screen.
    ScreenDisplay display{console};
    std::unique_ptr<InputFile> data;
    std::string report;
    RunSummary summary;
    EstimateTable table;
    ReadOutcome outcome = ReadOutcome::Components;
};

TEST_F(ReadComponents, HeaderFieldsAndComponentsInFileOrder) {
    read(dataFile("0.25", {{"First", "0", "5", "10"}, {"Second", "1", "2", "3"}}));
    EXPECT_EQ(summary.projectName, "Project");
    EXPECT_EQ(summary.assessmentName, "Assessment");
    EXPECT_EQ(summary.units, "Units");
    EXPECT_EQ(summary.dependency, real(0.25));
    EXPECT_EQ(summary.componentCount, 2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "First");
    EXPECT_EQ(table[1].name, "Second");
    // The mean is a third of the sum of the three values: (0 + 5 + 10) / 3 = 5 and (1 + 2 + 3) / 3
    // = 2.
    EXPECT_EQ(table[0].mean, real(5));
    EXPECT_EQ(table[1].mean, real(2));
    // One progress mark per component, at the cursor.
    EXPECT_EQ(row(1), padded(marks(2)));
}

TEST_F(ReadComponents, RunningSumsAddEveryComponent) {
    read(dataFile("0.5", {{"A", "0", "5", "10"}, {"B", "0", "2", "10"}, {"C", "3", "3", "3"}}));
    // The sums are rebuilt from the table in file order with Real arithmetic, because they are
    // compared exactly and another order could round differently.
    Real mean, sd, variance;
    Fractiles fractiles{};
    for (const ComponentEstimate& e : table) {
        mean += e.mean;
        sd += e.standardDeviation;
        variance += e.standardDeviation * e.standardDeviation;
        for (int i = 0; i < FractileCount; ++i) {
            fractiles[i] += e.fractiles[i];
        }
    }
    EXPECT_EQ(summary.meanSum, mean);
    EXPECT_EQ(summary.sdSum, sd);
    EXPECT_EQ(summary.varianceSum, variance);
    EXPECT_EQ(summary.fractileSums, fractiles);
    // Fractile 0 is the minimum and fractile 6 the maximum: 0 + 0 + 3 = 3 and 10 + 10 + 3 = 23.
    EXPECT_EQ(summary.fractileSums[0], real(3));
    EXPECT_EQ(summary.fractileSums[6], real(23));
}

TEST_F(ReadComponents, ExactlyOneUncertainComponentForcesFullDependency) {
    struct Case {
        std::string description;
        std::vector<std::array<std::string, 4>> components;
        double dependency;
    };
    // The values are Min., Mode and Max. A component is uncertain when they are not all equal;
    // lowOnly and highOnly each have the mode at one end, so comparing the mode with only one end
    // would miss one of them.
    const std::array<std::string, 4> point = {"Point", "2", "2", "2"};
    const std::array<std::string, 4> uncertain = {"Spread", "1", "2", "6"};
    const std::array<std::string, 4> lowOnly = {"Low", "1", "2", "2"};
    const std::array<std::string, 4> highOnly = {"High", "2", "2", "6"};
    const Case cases[] = {
        {"one uncertain alone", {uncertain}, 1},
        {"one uncertain among points", {point, point, uncertain, point}, 1},
        {"mode above the minimum only", {point, lowOnly}, 1},
        {"mode below the maximum only", {highOnly, point}, 1},
        {"no uncertain component", {point, point}, 0.3},
        {"two uncertain components", {uncertain, point, lowOnly}, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        read(dataFile("0.3", c.components));
        // With none or with two and more uncertain components the file's 0.3 stays.
        EXPECT_EQ(summary.dependency, real(c.dependency));
    }
}

TEST_F(ReadComponents, FieldsAreCutAndMissingNumbersAreZero) {
    // A name of 40 characters, then a file that ends after the Min. line.
    read("KAVREN89.2\r\nP\r\nA\r\nU\r\n0\r\n" + std::string(35, 'n') + "LONGER\r\n-4\r\n");
    ASSERT_EQ(table.size(), 1u);
    // The rest of the long name is dropped with its line, so -4 is still read as the minimum. Mode
    // and Max. meet the end of the file and become 0.
    EXPECT_EQ(table[0].name, std::string(35, 'n'));
    EXPECT_EQ(table[0].fractiles[0], real(-4));
    EXPECT_EQ(table[0].fractiles[6], real(0));
}

TEST_F(ReadComponents, AnEmptyLastLineIsOneMoreComponentButCode26IsTheEnd) {
    const std::string base = dataFile("0", {{"A", "1", "2", "3"}});
    // The extra line end is read as an empty name, and the three numbers after it meet the end of
    // the file and become 0.
    read(base + "\r\n");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].name, "");
    EXPECT_EQ(table[1].mean, real(0));

    // Code 26 stands where a name would begin, so no further component is started.
    read(base + "\x1a\r\n");
    EXPECT_EQ(table.size(), 1u);
}

TEST_F(ReadComponents, AnEmptyValueLineTakesTheNumberFromTheNextLine) {
    // After the five header lines each component has a name and three numbers. Were the empty line
    // taken as a 0, Min. would be 0, Mode 5 and Max. 6, and "7" would begin a second component.
    read("KAVREN89.2\r\nP\r\nA\r\nU\r\n0\r\nShifted\r\n\r\n5\r\n6\r\n7\r\n");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].fractiles[0], real(5));
    EXPECT_EQ(table[0].fractiles[6], real(7));
}

TEST_F(ReadComponents, LinesEndedByCarriageReturnAloneReadAlike) {
    read("KAVREN89.2\rProject\rAssessment\rUnits\r0.5\rA\r1\r2\r3\r");
    EXPECT_EQ(summary.units, "Units");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "A");
    EXPECT_EQ(table[0].mean, real(2));
}

TEST_F(ReadComponents, LongHeaderFieldsAreCut) {
    // The assessment name is one character over its limit of 60, the others are further over
    // theirs. The number after the units would fail to read if a cut field left its tail behind.
    read("KAVREN89.2\r\n" + std::string(70, 'p') + "\r\n" + std::string(61, 'a') + "\r\n" +
         std::string(25, 'u') + "\r\n1\r\nA\r\n1\r\n2\r\n3\r\n");
    EXPECT_EQ(summary.projectName, std::string(60, 'p'));
    EXPECT_EQ(summary.assessmentName, std::string(60, 'a'));
    EXPECT_EQ(summary.units, std::string(20, 'u'));
}

TEST_F(ReadComponents, TheOutcomeSaysWhetherTheRunCanGoOn) {
    read(dataFile("0.5", {}));
    EXPECT_EQ(outcome, ReadOutcome::NoComponents);
    const std::string note = "\r\n\r\n        ***  No Components ***\r\n";
    // Guards the subtraction below, which is unsigned and would wrap if the report were shorter
    // than the note.
    ASSERT_GT(report.size(), note.size());
    EXPECT_EQ(report.substr(report.size() - note.size()), note);

    // Exactly MaxComponents is still accepted; one more changes the outcome.
    std::vector<std::array<std::string, 4>> components(MaxComponents, {"P", "1", "1", "1"});
    read(dataFile("0.5", components));
    EXPECT_EQ(outcome, ReadOutcome::Components);
    EXPECT_EQ(table.size(), MaxComponents);

    // Reading stops where the 993rd component begins: it is not read.
    components.push_back({"Beyond", "1", "2", "3"});
    read(dataFile("0.5", components));
    EXPECT_EQ(outcome, ReadOutcome::TooManyComponents);
    EXPECT_EQ(table.size(), MaxComponents);
    EXPECT_EQ(table.back().name, "P");
}

}  // namespace
}  // namespace kavren::test
