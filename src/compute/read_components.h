#pragma once

#include "compute/run_display.h"
#include "compute/run_summary.h"
#include "data/files.h"
#include "number/real.h"

namespace kavren {

// A number from the data file: blanks, control characters and empty lines are
// skipped; the number ends at the next such character (its first 64 characters
// count) and must be a valid real, else RuntimeError 106; then the rest of its
// line is skipped. The end of the file (or code 26) before any number gives 0.
Real readNumber(InputFile& data);

enum class ReadOutcome {
    Components,         // at least one component
    NoComponents,       // the header fields only
    TooManyComponents,  // a component beyond MaxComponents began: the run must not go on
};

// Reads the data file from its start: the header fields, then every component with its
// progress call, its estimates and its share of the running sums. Reading stops as soon as
// a component beyond MaxComponents begins. Read errors and invalid numbers throw
// RuntimeError.
ReadOutcome readComponents(InputFile& data, RunSummary& summary, EstimateTable& table,
                           RunDisplay& display);

}  // namespace kavren
