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
                    GraphicsPreparation preparation);
EditorEnd runEditor(Console& console, const std::string& dataFileName);

// When a signal ends the program while the assessment holds edits that are not saved, the
// editor first writes it to a recovery file beside the data file (see writeRecoveryFile),
// and the end's note names that file. Ctrl-C writes nothing.

// The editor for `dataFileName` on the assessment kept in `recoveryFileName`: saving writes
// the data file as usual and then removes the recovery file and every older one of the data
// file; quitting keeps them.
// How it ended: `unreadable` is 0 when it ran, and `end` says how the user left it; otherwise
// the recovery file could not be read (it is no longer a recovery file, or reading it failed)
// and `unreadable` is the code loadRecoveryFile gave, with nothing shown.
struct RecoveredEditorEnd {
    int unreadable = 0;
    EditorEnd end = EditorEnd::EndWithoutSaving;
};
RecoveredEditorEnd runRecoveredEditor(Console& console, const std::string& dataFileName,
                                      const std::string& recoveryFileName,
                                      GraphicsPreparation preparation);
RecoveredEditorEnd runRecoveredEditor(Console& console, const std::string& dataFileName,
                                      const std::string& recoveryFileName);

}  // namespace kavren
