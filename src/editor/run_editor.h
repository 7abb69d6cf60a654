#pragma once

#include <string>

#include "base/clock.h"
#include "console/console.h"

namespace kavren {

// What makes the console's graphics screen ready; false when it cannot be.
using GraphicsPreparation = bool (*)(GraphicsScreen& screen);

// The assessment editor for `dataFileName`: the header page and the component pages,
// then the leave menu (back to editing, save and compute with `clock`, save and exit,
// quit without saving). Never returns: every way out ends the program. A failed save is
// reported in the leave menu and loses nothing: the file is as it was, and the edits
// are kept for another try.
[[noreturn]] void runEditor(Console& console, const Clock& clock, const std::string& dataFileName,
                            GraphicsPreparation prepareGraphics);
[[noreturn]] void runEditor(Console& console, const Clock& clock, const std::string& dataFileName);

// When a signal ends the program while the assessment holds edits that are not saved, the
// editor first writes it to a recovery file beside the data file (see writeRecoveryFile),
// and the end's note names that file. Ctrl-C writes nothing.

// The editor for `dataFileName` on the assessment kept in `recoveryFileName`: saving writes
// the data file as usual and then removes the recovery file and every older one of the data
// file; quitting keeps them. Returns only when the recovery file cannot be read (it is no
// longer a recovery file, or reading it fails), before anything is shown, with the code
// loadRecoveryFile gave; every other way out ends the program.
int runRecoveredEditor(Console& console, const Clock& clock, const std::string& dataFileName,
                       const std::string& recoveryFileName, GraphicsPreparation prepareGraphics);
int runRecoveredEditor(Console& console, const Clock& clock, const std::string& dataFileName,
                       const std::string& recoveryFileName);

}  // namespace kavren
