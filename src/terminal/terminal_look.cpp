/*
 * Maps a PC attribute byte to what a terminal can show, at the colour level that chosenColours
 * picks from the terminal's colour count and NO_COLOR. Bright letters keep their own numbers with
 * sixteen colours and turn bold otherwise.
 */
#include "terminal/terminal_look.h"

namespace kavren {

int terminalColour(int pc) {
    // Swaps bits 0 and 2 and keeps bits 1 and 3: 1 gives 4, 6 gives 3, 12 gives 9.
    return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8);
}

TerminalColours chosenColours(int colourCount, const char* noColor) {
    if ((noColor != nullptr && *noColor != '\0') || colourCount <= 0) {
        return TerminalColours::None;
    }
    return colourCount >= 16 ? TerminalColours::Sixteen : TerminalColours::Eight;
}

TerminalLook terminalLook(std::uint8_t attribute, TerminalColours colours) {
    const int letter = attribute & 15;
    const int background = (attribute >> 4) & 7;
    TerminalLook look;
    look.blink = (attribute & 0x80) != 0;
    switch (colours) {
        case TerminalColours::Sixteen:
            look.foreground = static_cast<short>(terminalColour(letter));
            look.background = static_cast<short>(terminalColour(background));
            break;
        case TerminalColours::Eight:
            look.foreground = static_cast<short>(terminalColour(letter & 7));
            look.background = static_cast<short>(terminalColour(background));
            look.bold = letter >= 8;
            break;
        case TerminalColours::None:
            // Attribute 0x1F has letter 15 and background 1, so it shows bold and reversed.
            look.foreground = 7;
            look.background = 0;
            look.bold = letter >= 8;
            look.reverse = background != 0;
            break;
    }
    return look;
}

}  // namespace kavren
