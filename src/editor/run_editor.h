#pragma once

#include <string>

#include "console/console.h"

namespace kavren {

// What makes the console's graphics screen ready; false when it cannot be.
using GraphicsPreparation = bool (*)(GraphicsScreen& screen);

// How the user left the editor. Whatever asked for saving has been saved.
enum class EditorEnd {
    SaveAndCompute,    // the data file is saved; the computation is to run on it
    SaveAndEnd,        // the data file is saved; the program ends
    EndWithoutSaving,  // the program ends; the data file is as it was
};

// The assessment editor for `dataFileName`: the header page and the component pages,
// then the leave menu (back to editing, save and compute, save and exit, quit without
// saving). Returns what was chosen; for the two that end the program the text rows are
// cleared first, for the computation the screen is left as the menu showed it. The
// editor itself may still end the program (ProgramEnd: Ctrl-Break, a signal, a file it
// refuses). A failed save is reported in the leave menu and loses nothing: the file is
// as it was, and the edits are kept for another try.
EditorEnd runEditor(Console& console, const std::string& dataFileName,
                    GraphicsPreparation prepareGraphics);
EditorEnd runEditor(Console& console, const std::string& dataFileName);

// When a signal ends the program while the assessment holds edits that are not saved, the
// editor first writes it to a recovery file beside the data file (see writeRecoveryFile),
// and the end's note names that file. Ctrl-C writes nothing.

// The editor for `dataFileName` on the assessment kept in `recoveryFileName`: saving writes
// the data file as usual and then removes the recovery file; quitting keeps it.
EditorEnd runRecoveredEditor(Console& console, const std::string& dataFileName,
                             const std::string& recoveryFileName);

}  // namespace kavren
