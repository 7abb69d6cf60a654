#include "compute/report_writer.h"

#include <algorithm>
#include <cstring>

#include "base/text_codes.h"
#include "compute/text_layout.h"
#include "number/date_time_text.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr std::string_view FormFeed = "\f";
constexpr std::size_t NameCellWidth = 36;
constexpr std::size_t InputCellWidth = 10;
constexpr std::size_t OutputCellWidth = 9;
// Room for the report of a full table: the head, two rows per component, page breaks.
constexpr std::size_t ReportCapacity = 1024 + MaxComponents * (68 + 119) + 64 * 130;

// One row of a table made in place and appended in one piece: the name's cell (the name and
// blanks to 36 columns; a longer name goes straight into the report, one blank after it),
// the number cells right-aligned, the line end. The cells are copied in fixed-size pieces,
// which the slack at the end takes.
class TableRow {
  public:
    TableRow(std::string& report, std::string_view name) : report_(report), end_(bytes_) {
        if (name.size() >= NameCellWidth) {
            report_.append(name).push_back(' ');
            return;
        }
        std::memset(bytes_, ' ', NameCellWidth);
        std::memcpy(bytes_, name.data(), name.size());
        end_ += NameCellWidth;
    }

    // formatNumber's text of width 7 (at most 8 characters), blanks in front to `width`.
    void addNumber(Real value, std::size_t width) {
        const FormattedNumber number = formattedNumber(value, 7);
        const std::string_view text = number.view();
        const std::size_t cell = std::max(width, text.size());
        std::memset(end_, ' ', Slack);
        std::memcpy(end_ + cell - text.size(), text.data(), Slack);
        end_ += cell;
    }

    void end() {
        std::memcpy(end_, LineEnd.data(), LineEnd.size());
        report_.append(bytes_, end_ + LineEnd.size());
    }

  private:
    static constexpr std::size_t Slack = 16;  // wider than any cell, within a number's text
    static_assert(Slack <= FormattedNumber::Capacity);
    static constexpr std::size_t MostCells = 9;
    std::string& report_;
    char bytes_[NameCellWidth + MostCells * Slack + Slack];
    char* end_;
};

// A row of the OUTPUT section or the AGGREGATION row: mean, S. D. and the fractiles.
void appendOutputRow(std::string& report, std::string_view name, Real mean, Real sd,
                     const Fractiles& fractiles) {
    TableRow row(report, name);
    row.addNumber(mean, OutputCellWidth);
    row.addNumber(sd, OutputCellWidth);
    for (Real fractile : fractiles) {
        row.addNumber(fractile, OutputCellWidth);
    }
    row.end();
}

std::string inputHeading() {
    std::string line = "COMPONENT NAME";
    appendRightAligned(line, "MIN.", 31);
    appendRightAligned(line, "MODE", 10);
    appendRightAligned(line, "MAX.", 10);
    line.append(LineEnd);
    return line;
}

std::string outputHeading() {
    std::string line = "COMPONENT NAME";
    appendRightAligned(line, "MEAN", 30);
    appendRightAligned(line, "S. D.", 9);
    appendRightAligned(line, FractileNames[0], 8);
    for (int i = 1; i < FractileCount; ++i) {
        appendRightAligned(line, FractileNames[i], 9);
    }
    line.append(LineEnd);
    return line;
}

// Lines 3 to 6 of the head, repeated at the top of the OUTPUT section's page: the head gives
// the degree of dependency of the data file, the OUTPUT page the one the run used.
void appendHeaderFields(std::string& text, const RunSummary& summary, Real dependency) {
    text.append("        Project name : ").append(summary.projectName).append(LineEnd);
    text.append("     Assessment name : ").append(summary.assessmentName).append(LineEnd);
    text.append("               Units : ").append(summary.units).append(LineEnd);
    text.append("Degree of dependency : ").append(fixedForm(dependency, 5, 3)).append(LineEnd);
}

// Counts one more row; when the page is full, the row goes on a new page after
// the section's heading and an empty line.
void appendPageBreakIfFull(std::string& text, PageCounter& counter, const std::string& heading) {
    ++counter.rows;
    if (counter.rows > counter.limit) {
        text.append(FormFeed).append(heading).append(LineEnd);
        counter.limit += RowsPerLaterPage;
    }
}

// The OUTPUT: ESTIMATES section; the display is told when the rows begin and of each row.
void writeEstimatesSection(std::string& report, RunDisplay& display, const RunSummary& summary,
                           const EstimateTable& table) {
    static const std::string heading = outputHeading();
    if (summary.componentCount > 12) {
        report.append(FormFeed);
        appendHeaderFields(report, summary, summary.dependency);
    } else {
        report.append(LineEnd);
    }
    report.append(LineEnd).append("OUTPUT:");
    appendRightAligned(report, "ESTIMATES", 75);
    report.append(LineEnd).append(LineEnd);
    report.append(heading).append(LineEnd);

    display.writingStarted();
    PageCounter counter;
    for (const ComponentEstimate& estimate : table) {
        display.componentWritten();
        appendPageBreakIfFull(report, counter, heading);
        appendOutputRow(report, estimate.name.view(), estimate.mean, estimate.standardDeviation,
                        estimate.fractiles);
    }
}

}  // namespace

std::string reportText(const ComputedRun& run, const ClockReading& started, RunDisplay& display) {
    std::string report;
    report.reserve(ReportCapacity);
    writeReportHead(report, run.names.summaryFileName, run.summary, started);
    if (run.table.empty()) {
        report.append(LineEnd).append(LineEnd);
        report.append("        ***  No Components ***").append(LineEnd);
        return report;
    }
    PageCounter inputCounter;
    for (const ComponentEstimate& component : run.table) {
        writeInputRow(report, component.name.view(), component.minimum, component.mode,
                      component.maximum, inputCounter);
    }
    writeEstimatesSection(report, display, run.summary, run.table);
    return report;
}

void writeAggregationRow(std::string& report, const AggregateEstimate& aggregate) {
    report.append(LineEnd);
    appendOutputRow(report, "AGGREGATION", aggregate.mean, aggregate.standardDeviation,
                    aggregate.fractiles);
}

void writeReportHead(std::string& report, const std::string& summaryFileName,
                     const RunSummary& summary, const ClockReading& started) {
    report.append("KAVREN  89.02");
    appendRightAligned(report, summaryFileName, 40);
    report.append("   ").append(timeText(started)).append("   ").append(dateText(started));
    report.append(LineEnd).append(LineEnd);
    appendHeaderFields(report, summary, summary.fileDependency);
    report.append(LineEnd);
    report.append("INPUT:");
    appendRightAligned(report, "PARAMETERS", 52);
    report.append(LineEnd).append(LineEnd);
    report.append(inputHeading()).append(LineEnd);
}

void writeInputRow(std::string& report, std::string_view name, Real minimum, Real mode,
                   Real maximum, PageCounter& counter) {
    static const std::string heading = inputHeading();
    appendPageBreakIfFull(report, counter, heading);
    TableRow row(report, name);
    row.addNumber(minimum, InputCellWidth);
    row.addNumber(mode, InputCellWidth);
    row.addNumber(maximum, InputCellWidth);
    row.end();
}

}  // namespace kavren
