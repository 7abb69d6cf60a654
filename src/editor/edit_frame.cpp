#include "editor/edit_frame.h"

#include "console/emphasis.h"

namespace kavren {

namespace {

// Code page 437: the full block, the arrows up, down, left and right, and the two halves
// of the Enter symbol.
constexpr std::string_view TwoBlocks = "\xdb\xdb";
constexpr std::string_view ControlsRow =
    "  Controls :  \xdb\xdb   \x18   \x19   \x1b   \x1a  \x11\xd9"
    "   PgUp   PgDn   TAB   BackSpace   ESC";

}  // namespace

void drawEditFrame(Console& console, std::string_view dataFileName) {
    console.setWindow(1, 1, 80, 24);
    console.clearWindow();

    console.moveCursor(1, 1);
    emphasisOn(console);
    console.write("  Editing file :  ");
    console.write(TwoBlocks);
    console.write("   ");
    console.write(dataFileName);
    console.clearToLineEnd();

    console.moveCursor(1, 24);
    console.write(ControlsRow);
    console.clearToLineEnd();

    emphasisOff(console);
    console.moveCursor(1, 2);
    console.clearToLineEnd();

    console.setWindow(1, EditingAreaTop, 80, EditingAreaBottom);
}

}  // namespace kavren
