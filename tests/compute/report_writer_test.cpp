/*
 * Holds the text of the report to its exact layout: where the input table breaks into pages, how
 * names and numbers fill their columns, and what the head shows. The writers append to the
 * fixture's string, which linesOf splits at each CR LF for comparison. A PageCounter passed from
 * row to row carries the page position.
 */
#include "compute/report_writer.h"

#include "compute_fixture.h"

namespace kavren::test {
namespace {

Real real(double value) {
    return Real::fromDouble(value);
}

const std::string InputHeading =
    "COMPONENT NAME                           MIN.      MODE      MAX.\r\n";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // An unfinished last line is not in the result, so it is reported here instead of being lost.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// The report is built as text; what reaches the file is checked in the run's tests.
class ReportWriter : public ::testing::Test {
  protected:
    std::string report;
};

TEST_F(ReportWriter, InputRowsBreakAfter36AndThenEvery42) {
    PageCounter counter;
    // 121 is the first row of the fourth page: 36 + 42 + 42 + 1.
    for (int i = 1; i <= 121; ++i) {
        writeInputRow(report, "Row " + std::to_string(i), real(i), real(i), real(i), counter);
    }
    const std::vector<std::string> lines = linesOf(report);

    // Rows 37, 79 and 121 start pages: a form feed at the start of the heading's
    // line, then an empty line.
    std::vector<int> pageStarts;
    int row = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("Row ")) {
            ++row;
            EXPECT_EQ(lines[i].substr(0, 36), padded("Row " + std::to_string(row)).substr(0, 36));
        } else {
            EXPECT_EQ(lines[i] + "\r\n", "\f" + InputHeading) << i;
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1], "");
            // The heading is written just before the row that opens the page, so that row is the
            // next one.
            pageStarts.push_back(row + 1);
            // Steps over the empty line already checked.
            ++i;
        }
    }
    EXPECT_EQ(row, 121);
    EXPECT_EQ(pageStarts, (std::vector<int>{37, 79, 121}));
    EXPECT_EQ(counter.rows, 121);
    // The limit is the last row that fits on the current page; each break raises it by 42: 36, 78,
    // 120, 162.
    EXPECT_EQ(counter.limit, 36 + 3 * 42);
}

TEST_F(ReportWriter, InputRowColumns) {
    PageCounter counter;
    // Fixed form fills seven characters, sign and point included, so the decimals vary: 12.5 gives
    // 12.5000 and 250000 gives "250000.". Values too large or too small for it take the exponent
    // form.
    writeInputRow(report, std::string(35, 'x'), real(-20000000), real(0.000123), real(250000),
                  counter);
    writeInputRow(report, "", real(1), real(12.5), real(-3.25), counter);
    // A name as long as the cell or longer keeps one blank after it.
    writeInputRow(report, std::string(36, 'y'), real(0), real(1e6), real(-1e-5), counter);
    // Just under a million prints as 1.0E+06, like a million itself.
    writeInputRow(report, std::string(50, 'z'), real(999999.9999996), real(-0.1), real(7), counter);
    EXPECT_EQ(linesOf(report), (std::vector<std::string>{
                                   std::string(35, 'x') + "   -2.0E+07   0.00012   250000.",
                                   std::string(36, ' ') + "   1.00000   12.5000   -3.2500",
                                   std::string(36, 'y') + "    0.00000   1.0E+06  -1.0E-05",
                                   std::string(50, 'z') + "    1.0E+06   -0.1000   7.00000",
                               }));
}

TEST_F(ReportWriter, HeadTakesTheGivenTimeAndDateAndTheFilesDependency) {
    RunSummary summary;
    summary.projectName = "P";
    // Three decimals are shown, so 0.0006 is rounded up to 0.001.
    summary.fileDependency = real(0.0006);
    summary.dependency = real(1);  // as one uncertain component forces it: not the head's
    const std::string name(40, 'N');
    writeReportHead(report, name, summary, ClockReading{1989, 3, 5, 0, 0, 0});
    const std::vector<std::string> lines = linesOf(report);
    ASSERT_EQ(lines.size(), 11u);
    // A name of 40 characters fills its cell, leaving no blank after the version.
    EXPECT_EQ(lines[0], "KAVREN  89.02" + name + "    0:00:00    5-Mar-1989");
    EXPECT_EQ(lines[2], "        Project name : P");
    EXPECT_EQ(lines[3], "     Assessment name : ");
    EXPECT_EQ(lines[5], "Degree of dependency : 0.001");
}

}  // namespace
}  // namespace kavren::test
