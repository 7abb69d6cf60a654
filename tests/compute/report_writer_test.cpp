#include "compute/report_writer.h"

#include <cerrno>

#include "compute/aggregation_file.h"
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
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

class ReportWriter : public InTemporaryDirectory {
  protected:
    OutputFile report;
};

TEST_F(ReportWriter, InputRowsBreakAfter36AndThenEvery42) {
    ASSERT_EQ(report.create("R.KVL"), 0);
    PageCounter counter;
    for (int i = 1; i <= 121; ++i) {
        writeInputRow(report, "Row " + std::to_string(i), real(i), real(i), real(i), counter);
    }
    ASSERT_EQ(report.close(), 0);
    const std::vector<std::string> lines = linesOf(contentOf("R.KVL"));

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
            pageStarts.push_back(row + 1);
            ++i;
        }
    }
    EXPECT_EQ(row, 121);
    EXPECT_EQ(pageStarts, (std::vector<int>{37, 79, 121}));
    EXPECT_EQ(counter.rows, 121);
    EXPECT_EQ(counter.limit, 36 + 3 * 42);
}

TEST_F(ReportWriter, InputRowColumns) {
    ASSERT_EQ(report.create("R.KVL"), 0);
    PageCounter counter;
    writeInputRow(report, std::string(35, 'x'), real(-20000000), real(0.000123), real(250000),
                  counter);
    writeInputRow(report, "", real(1), real(12.5), real(-3.25), counter);
    ASSERT_EQ(report.close(), 0);
    EXPECT_EQ(linesOf(contentOf("R.KVL")),
              (std::vector<std::string>{
                  std::string(35, 'x') + "   -2.0E+07   0.00012   250000.",
                  std::string(36, ' ') + "   1.00000   12.5000   -3.2500",
              }));
}

TEST_F(ReportWriter, HeadTakesTimeAndDateWhenWritten) {
    ASSERT_EQ(report.create("R.KVL"), 0);
    FixedClock clock{ClockReading{1989, 3, 5, 0, 0, 0}};
    RunSummary summary;
    summary.projectName = "P";
    summary.dependency = real(0.0006);
    const std::string name(40, 'N');
    writeReportHead(report, name, summary, clock);
    ASSERT_EQ(report.close(), 0);
    const std::vector<std::string> lines = linesOf(contentOf("R.KVL"));
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "KAVREN  89.02" + name + "    0:00:00    5-Mar-1989");
    EXPECT_EQ(lines[2], "        Project name : P");
    EXPECT_EQ(lines[3], "     Assessment name : ");
    EXPECT_EQ(lines[5], "Degree of dependency : 0.001");
}

TEST_F(ReportWriter, FailedWritesStopWithTheSystemsCode) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    ASSERT_EQ(report.create("/dev/full"), 0);
    PageCounter counter;
    try {
        // Enough rows to make the file hand its buffer to the system.
        for (int i = 0; i < 2000; ++i) {
            writeInputRow(report, "Row", real(1), real(2), real(3), counter);
        }
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, ENOSPC);
        EXPECT_EQ(error.location, "writeInputRow");
    }
}

TEST_F(ReportWriter, FailureSurfacingAtCloseIsReported) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    writeFile("D.DAT", "data");
    RunFiles files;
    ASSERT_EQ(files.data.open("D.DAT"), 0);
    ASSERT_EQ(files.summary.create("D.KVL"), 0);
    ASSERT_EQ(files.aggregation.create("/dev/full"), 0);
    AggregateEstimate aggregate;
    RunSummary summary;
    writeAggregation(aggregate, summary, files.summary, files.aggregation);
    ScriptedDevice device;
    Console console(device);
    try {
        showOutputNames(console, OutputNames{"D.KVL", "D.AGG"}, files);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, ENOSPC);
        EXPECT_EQ(error.location, "showOutputNames");
    }
    // The data file and the report were closed first, in this order.
    EXPECT_FALSE(files.data.isOpen());
    EXPECT_FALSE(files.summary.isOpen());
    EXPECT_EQ(contentOf("D.KVL").substr(0, 13), "\r\nAGGREGATION");
}

}  // namespace
}  // namespace kavren::test
