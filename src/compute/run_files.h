#pragma once

#include "data/files.h"

namespace kavren {

// The three files of a computation run: opened in this order at its start and
// closed in the same order at its end.
struct RunFiles {
    InputFile data;
    OutputFile summary;      // the report
    OutputFile aggregation;  // the aggregate's numbers
};

// Closes the data file, the report and the aggregation data file, in this order;
// a failure ends the program with the run-time error report naming `location`.
void closeRunFiles(RunFiles& files, const char* location);

}  // namespace kavren
