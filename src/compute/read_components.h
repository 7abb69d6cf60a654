#pragma once

#include <string>

#include "base/clock.h"
#include "compute/run_files.h"
#include "compute/run_summary.h"
#include "console/console.h"
#include "data/files.h"
#include "number/real.h"

namespace kavren {

// A number from the data file: blanks, control characters and empty lines are
// skipped; the number ends at the next such character (its first 64 characters
// count) and must be a valid real, else RuntimeError 106; then the rest of its
// line is skipped. The end of the file (or code 26) before any number gives 0.
Real readNumber(InputFile& data);

// Reads the data file from its start: the header fields, then every component
// with its progress mark, INPUT row, estimates and share of the running sums.
// Returns only when at least one component was read. With none it writes
// "No Components", closes the files and ends the program with exit code 0; with
// more than the table holds it stops the run with a message and ExitRefused.
void readComponents(RunFiles& files, const std::string& summaryFileName, RunSummary& summary,
                    EstimateTable& table, Console& console, const Clock& clock);

}  // namespace kavren
