/*
 * Shows a menu of three choices and waits until a key picks one. Edit and send call the functions
 * handed in, with the console and the file name, and go back to the caller if those return;
 * quitting leaves by an exception. A wrong key beeps and the next one is read, without the menu
 * being drawn again.
 */
#include "shell/main_menu.h"

#include "base/program_end.h"
#include "base/upper_case.h"

namespace kavren {

namespace {

void writeMenu(Console& console) {
    const std::string indent(10, ' ');
    console.moveCursor(1, 12);
    console.writeLine(indent + "Do what with this file ?");
    console.writeLine();
    console.writeLine(indent + "E   Edit the file");
    console.writeLine(indent + "S   Send the file to the assessment program");
    console.writeLine(indent + "Q   Quit.");
    console.writeLine();
    // No line end, so that the cursor waits right after the prompt.
    console.write("          Select : ");
}

}  // namespace

void runMainMenu(Console& console, const std::string& dataFileName, const MenuActions& actions) {
    writeMenu(console);
    for (;;) {
        const KeyPress press = console.readKeyPress();
        if (press.extended) {
            // An extended key is discarded as a whole, so that PgDn (scan code 81, a Q)
            // cannot quit. It beeps once.
            console.write("\a");
            continue;
        }
        switch (upperCase(press.code)) {
            case 'E':
                actions.runEditor(console, dataFileName);
                return;
            case 'S':
                actions.runComputation(console, dataFileName);
                return;
            case 'Q':
                // Must come before the throw, which ends this function.
                console.moveCursor(1, 24);
                throw ProgramEnd{ExitOrderly};
            default:
                console.write("\a");
                break;
        }
    }
}

}  // namespace kavren
