#include "shell/main_menu.h"

#include "shell/program_end.h"
#include "shell/upper_case.h"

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
    console.write("          Select : ");
}

}  // namespace

void runMainMenu(Console& console, const std::string& dataFileName, const MenuActions& actions) {
    writeMenu(console);
    for (;;) {
        const std::uint8_t key = upperCase(console.readKey());
        switch (key) {
            case 'E':
                actions.runEditor(console, dataFileName);
                return;
            case 'S':
                actions.runComputation(console, dataFileName);
                return;
            case 'Q':
                console.moveCursor(1, 24);
                throw ProgramEnd{0};
            case 0:
                // An extended key is discarded as a whole: its scan code is taken here,
                // so that PgDn (scan code 81, a Q) cannot quit. It beeps once.
                console.readKey();
                console.write("\a");
                break;
            default:
                console.write("\a");
                break;
        }
    }
}

}  // namespace kavren
