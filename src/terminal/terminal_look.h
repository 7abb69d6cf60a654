#pragma once

#include <cstdint>

namespace kavren {

// What the terminal can show of the PC's colours.
enum class TerminalColours {
    None,     // no colours: emphasis becomes reverse video
    Eight,    // eight colours: bright letters become bold
    Sixteen,  // the PC's sixteen letter colours
};

// How one cell's PC attribute (bits 0-3 letter colour, 4-6 background, 7 blink) is shown
// on the terminal: colour numbers in the terminal's order (bit 0 red, bit 2 blue, where the
// PC has bit 0 blue, bit 2 red) and the terminal attributes that stand in for the rest.
struct TerminalLook {
    short foreground = 7;
    short background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const TerminalLook&, const TerminalLook&) = default;
};

TerminalLook terminalLook(std::uint8_t attribute, TerminalColours colours);

// The colours to use on a terminal that has `colourCount` colours (0 without colours), given
// the value of the NO_COLOR variable (null when it is not set): set and not empty, it asks
// for no colours, as the convention of that name has it.
TerminalColours chosenColours(int colourCount, const char* noColor);

// A PC colour number (0 to 15) as the terminal numbers it.
int terminalColour(int pcColour);

}  // namespace kavren
