#pragma once

#include <string>
#include <vector>

#include "base/text_output.h"
#include "console/console.h"

namespace kavren {

// A save that rewrites a data file in place keeps a copy of the old contents beside it until
// the new contents are on disk; a crash in between can leave that copy as the only whole
// version (see leftoverRewriteCopies). Whenever a data file is chosen, each such copy is
// named, so that the user knows it is there; it is never removed by the program.

// One line for each copy left beside the data file `dataFileName` (the program's text), in
// the program's text: "An older copy of DEMO.DAT is kept in DEMO.DAT.1a2b3c4d.old: the last
// save was interrupted." The copy is named as the data file is (with its directory), or by
// its whole path when the data file is a link to a file elsewhere.
std::vector<std::string> leftoverCopyLines(const std::string& dataFileName);

// The lines on `errors`, any byte that would act on the terminal as \xNN.
void sayLeftoverCopies(TextOutput& errors, const std::string& dataFileName);

// The lines on the screen from row 21, each wrapped to the screen's width; the cursor
// is left where it was.
void showLeftoverCopies(Console& console, const std::string& dataFileName);

}  // namespace kavren
