#include "compute/report_writer.h"

#include <cstdint>

#include "compute/checked_write.h"
#include "number/date_time_text.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr std::string_view FormFeed = "\f";
constexpr std::size_t NameCellWidth = 36;
constexpr std::size_t InputCellWidth = 10;
constexpr std::size_t OutputCellWidth = 9;

void appendNameCell(std::string& line, std::string_view name) {
    line.append(name);
    line.append(name.size() < NameCellWidth ? NameCellWidth - name.size() : 1, ' ');
}

void appendNumberCell(std::string& line, Real value, std::size_t width) {
    appendRightAligned(line, formatNumber(value, 7), width);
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
    appendRightAligned(line, "F100", 8);
    for (const char* label : {"F95", "F75", "F50", "F25", "F5", "F0"}) {
        appendRightAligned(line, label, 9);
    }
    line.append(LineEnd);
    return line;
}

// Lines 3 to 6 of the head, repeated at the top of the OUTPUT section's page.
void appendHeaderFields(std::string& text, const RunSummary& summary) {
    text.append("        Project name : ").append(summary.projectName).append(LineEnd);
    text.append("     Assessment name : ").append(summary.assessmentName).append(LineEnd);
    text.append("               Units : ").append(summary.units).append(LineEnd);
    text.append("Degree of dependency : ")
        .append(fixedForm(summary.dependency, 5, 3))
        .append(LineEnd);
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

}  // namespace

void writeReportHead(OutputFile& report, const std::string& summaryFileName,
                     const RunSummary& summary, const Clock& clock) {
    std::string text = "KAVREN  89.02";
    appendRightAligned(text, summaryFileName, 40);
    text.append("   ").append(timeText(clock)).append("   ").append(dateText(clock));
    text.append(LineEnd).append(LineEnd);
    appendHeaderFields(text, summary);
    text.append(LineEnd);
    text.append("INPUT:");
    appendRightAligned(text, "PARAMETERS", 52);
    text.append(LineEnd).append(LineEnd);
    text.append(inputHeading()).append(LineEnd);
    writeChecked(report, text, "writeReportHead");
}

void writeInputRow(OutputFile& report, std::string_view name, Real minimum, Real mode, Real maximum,
                   PageCounter& counter) {
    static const std::string heading = inputHeading();
    std::string line;
    line.reserve(128);
    appendPageBreakIfFull(line, counter, heading);
    appendNameCell(line, name);
    appendNumberCell(line, minimum, InputCellWidth);
    appendNumberCell(line, mode, InputCellWidth);
    appendNumberCell(line, maximum, InputCellWidth);
    line.append(LineEnd);
    writeChecked(report, line, "writeInputRow");
}

void writeEstimatesSection(OutputFile& report, Console& console, const RunSummary& summary,
                           const EstimateTable& table) {
    static const std::string heading = outputHeading();
    std::string text;
    if (summary.componentCount > 12) {
        text.append(FormFeed);
        appendHeaderFields(text, summary);
    } else {
        text.append(LineEnd);
    }
    text.append(LineEnd).append("OUTPUT:");
    appendRightAligned(text, "ESTIMATES", 75);
    text.append(LineEnd).append(LineEnd);
    text.append(heading).append(LineEnd);
    writeChecked(report, text, "writeEstimatesSection");

    console.clearWindow();
    console.moveCursor(1, 6);
    console.write("Writing output ");

    PageCounter counter;
    std::string line;
    for (const ComponentEstimate& estimate : table) {
        console.writeCharacter(ProgressMark, 1);
        line.clear();
        appendPageBreakIfFull(line, counter, heading);
        appendNameCell(line, estimate.name);
        appendNumberCell(line, estimate.mean, OutputCellWidth);
        appendNumberCell(line, estimate.standardDeviation, OutputCellWidth);
        for (Real fractile : estimate.fractiles) {
            appendNumberCell(line, fractile, OutputCellWidth);
        }
        line.append(LineEnd);
        writeChecked(report, line, "writeEstimatesSection");
    }
}

void writeAggregationRowStart(OutputFile& report, const AggregateEstimate& aggregate) {
    std::string text(LineEnd);
    appendNameCell(text, "AGGREGATION");
    appendNumberCell(text, aggregate.mean, OutputCellWidth);
    appendNumberCell(text, aggregate.standardDeviation, OutputCellWidth);
    writeChecked(report, text, "writeAggregation");
}

void writeAggregationCell(OutputFile& report, Real value) {
    std::string cell;
    appendNumberCell(cell, value, OutputCellWidth);
    writeChecked(report, cell, "writeAggregation");
}

void writeAggregationRowEnd(OutputFile& report) {
    writeChecked(report, LineEnd, "writeAggregation");
}

}  // namespace kavren
