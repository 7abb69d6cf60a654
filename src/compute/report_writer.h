#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "compute/aggregate_estimates.h"
#include "compute/run_display.h"
#include "compute/run_summary.h"

namespace kavren {

// Rows written in a section of the report, and the row count after which the
// next row starts a new page.
struct PageCounter {
    int rows = 0;
    int limit = 36;
};

inline constexpr int RowsPerLaterPage = 42;

// The report is built in memory and written to its file as a whole at the end of the
// run, so that nothing of it reaches the disk unless the whole run succeeds.

// Lines 1 to 11: program and file name with the time and date, the header fields
// and the INPUT heading.
void writeReportHead(std::string& report, const std::string& summaryFileName,
                     const RunSummary& summary, const Clock& clock);

// One INPUT row, after a page break with a repeated heading when the page is full.
void writeInputRow(std::string& report, std::string_view name, Real minimum, Real mode,
                   Real maximum, PageCounter& counter);

// The OUTPUT: ESTIMATES section; the display is told when the rows begin and of each row.
void writeEstimatesSection(std::string& report, RunDisplay& display, const RunSummary& summary,
                           const EstimateTable& table);

// The report's part of the AGGREGATION row: the empty line before it and the row
// up to its S. D. cell; then each fractile cell; then the line end.
void writeAggregationRowStart(std::string& report, const AggregateEstimate& aggregate);
void writeAggregationCell(std::string& report, Real value);
void writeAggregationRowEnd(std::string& report);

}  // namespace kavren
