#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "compute/aggregate_estimates.h"
#include "compute/run_summary.h"
#include "console/console.h"
#include "data/files.h"

namespace kavren {

// Rows written in a section of the report, and the row count after which the
// next row starts a new page.
struct PageCounter {
    int rows = 0;
    int limit = 36;
};

inline constexpr int RowsPerLaterPage = 42;

// Written on the screen for each component read and each OUTPUT row written.
inline constexpr std::uint8_t ProgressMark = 254;

// Lines 1 to 11: program and file name with the time and date, the header fields
// and the INPUT heading.
void writeReportHead(OutputFile& report, const std::string& summaryFileName,
                     const RunSummary& summary, const Clock& clock);

// One INPUT row, after a page break with a repeated heading when the page is full.
void writeInputRow(OutputFile& report, std::string_view name, Real minimum, Real mode, Real maximum,
                   PageCounter& counter);

// The OUTPUT: ESTIMATES section, with "Writing output " and one progress mark per
// component on the screen.
void writeEstimatesSection(OutputFile& report, Console& console, const RunSummary& summary,
                           const EstimateTable& table);

// The report's part of the AGGREGATION row: the empty line before it and the row
// up to its S. D. cell; then each fractile cell; then the line end.
void writeAggregationRowStart(OutputFile& report, const AggregateEstimate& aggregate);
void writeAggregationCell(OutputFile& report, Real value);
void writeAggregationRowEnd(OutputFile& report);

}  // namespace kavren
