#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/text_output.h"
#include "compute/run_display.h"
#include "data/files.h"

namespace kavren {

// A run on a data file that has passed the checks: its display, the program's name, and the
// file opened and read no further than its first line (which held the tag).
using DataFileRun =
    std::function<int(RunDisplay& display, const std::string& dataFileName, InputFile& data)>;

// The checks of the title screen on a name given on the command line (see computeFiles),
// then `run` with a LineDisplay on `errors`; a refusal and a run-time error are said on
// `errors`. Returns the exit code of the refusal, the error or the run; a signal ends it
// with ProgramEnd.
int runOnDataFile(const std::string& given, TextOutput& errors, const DataFileRun& run);
// The same with a copy of the data file's old contents that an interrupted save left beside
// it said on `notices` (see sayLeftoverCopies), as soon as the name is taken.
int runOnDataFile(const std::string& given, TextOutput& errors, TextOutput& notices,
                  const DataFileRun& run);

// The computation of each data file in turn, without a screen, for scripts: each name
// as it would be typed at the title screen (upper-cased, found ignoring case; at most 40
// characters), and for each file exactly the outputs that S in the main menu writes.
// What the screen would show goes to `errors` as plain lines (see LineDisplay); a file
// that cannot be computed is said there with its reason, and the next file follows.
//
// Returns 0 when every file was computed, otherwise the exit code the interactive run
// would have ended with for the first file that failed (1 for a refused file or name).
// A signal recorded by the program's handler ends the whole run at the next step with
// the exit code for that signal; the file being computed is then left as it was.
int computeFiles(const std::vector<std::string>& names, const Clock& clock, TextOutput& errors);

}  // namespace kavren
