#include "shell/title_screen.h"

#include "base/upper_case.h"
#include "console/emphasis.h"

namespace kavren {

namespace {

constexpr std::uint8_t DoubleLine = 205;

void drawTitleBox(Console& console) {
    emphasisOn(console);
    console.setWindow(16, 5, 63, 13);
    console.clearWindow();
    console.moveCursor(17, 3);
    console.write("K  A  V  R  E  N");
    console.moveCursor(1, 5);
    for (int i = 0; i < 48; ++i) {
        console.writeCharacter(DoubleLine, 1);
    }
    console.moveCursor(19, 7);
    console.write("Version 89.02");
}

void writeAt(Console& console, int column, int row, std::string_view text) {
    console.moveCursor(column, row);
    console.write(text);
}

}  // namespace

void drawTitleScreen(Console& console) {
    console.setWindow(1, 1, Screen::Columns, Screen::Rows);
    emphasisOff(console);
    console.clearWindow();
    drawTitleBox(console);

    console.setWindow(1, 1, Screen::Columns, Screen::Rows);
    emphasisOff(console);
    writeAt(console, 17, 16, "Aggregation of uncertain cost components");
    writeAt(console, 28, 18, "Written for KAVREN users");
    writeAt(console, 26, 19, "Free to copy and to pass on");
    writeAt(console, 28, 20, "Keep your data files safe");
    writeAt(console, 18, 23, "Name of data file (either new or old file)");

    console.moveCursor(19, 24);
    emphasisOn(console);
    console.write(std::string(MaxDataFileNameLength, ' '));
}

std::string readDataFileName(Console& console) {
    console.moveCursor(20, 24);
    std::string name = console.readLine();
    if (name.size() > MaxDataFileNameLength) {
        name.resize(MaxDataFileNameLength);
    }
    emphasisOff(console);
    return upperCased(name);
}

}  // namespace kavren
