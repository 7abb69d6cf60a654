#include "editor/run_editor.h"

#include "shell/emphasis.h"
#include "shell/program_end.h"

namespace kavren {

// The editor's pages are not in this build yet; say so plainly rather than
// pretend to edit, and end as the editor's own guard messages do.
void runEditor(Console& console, const std::string& dataFileName) {
    emphasisOff(console);
    console.setWindow(1, 1, 80, 24);
    console.clearWindow();
    console.moveCursor(1, 6);
    console.writeLine("The assessment editor is not available in this version of KAVREN.");
    console.writeLine();
    console.writeLine(dataFileName + " was left as it was.");
    throw ProgramEnd{0};
}

}  // namespace kavren
