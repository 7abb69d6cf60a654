#pragma once

#include <string>
#include <string_view>

#include "base/clock.h"
#include "compute/computed_run.h"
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

// The report is built in memory from the computed run and written to its file as a whole
// at the end of the run, so that nothing of it reaches the disk unless the whole run
// succeeds.

// The report of `run` up to its AGGREGATION row: the head, dated with `started`, and the
// INPUT rows; then, with components, the OUTPUT: ESTIMATES section (the display told when
// its rows begin and of each row); without, the "No Components" note, which ends it.
std::string reportText(const ComputedRun& run, const ClockReading& started, RunDisplay& display);

// The end of the report of a run with components: an empty line and the AGGREGATION row.
void writeAggregationRow(std::string& report, const AggregateEstimate& aggregate);

// Lines 1 to 11: program and file name with the time and date, the header fields (the
// degree of dependency as the data file gives it) and the INPUT heading.
void writeReportHead(std::string& report, const std::string& summaryFileName,
                     const RunSummary& summary, const ClockReading& started);

// One INPUT row, after a page break with a repeated heading when the page is full.
void writeInputRow(std::string& report, std::string_view name, Real minimum, Real mode,
                   Real maximum, PageCounter& counter);

}  // namespace kavren
