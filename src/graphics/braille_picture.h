#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/framebuffer.h"
#include "graphics/graphics_text.h"

namespace kavren {

// One character cell of the braille form: either a pattern of eight braille dots (bit
// order of Unicode's braille block, 0 for a blank cell) or a character of a text, in a
// palette colour.
struct BrailleCell {
    std::uint8_t dots = 0;
    bool isText = false;
    std::uint8_t character = ' ';  // the text's byte, when isText
    PixelColour colour = 0;
    friend bool operator==(const BrailleCell&, const BrailleCell&) = default;
};

// The graphics screen as 80 x 25 character cells, the cells of the text screen.
struct BraillePicture {
    static constexpr int Columns = 80;
    static constexpr int Rows = 25;
    std::array<BrailleCell, Columns * Rows> cells{};

    // Column and row from 0.
    BrailleCell& at(int column, int row) {
        return cells[static_cast<std::size_t>(row * Columns + column)];
    }
    const BrailleCell& at(int column, int row) const {
        return cells[static_cast<std::size_t>(row * Columns + column)];
    }
};

// The unicode character of a dot pattern (U+2800 to U+28FF).
constexpr char32_t brailleCharacter(std::uint8_t dots) {
    return U'\u2800' + dots;
}

// The framebuffer in braille, with its texts as characters. The dots show the line work:
// the pixels that are not background, less those that the texts' own glyphs cover (the
// texts' characters stand for them). Each cell stands for 4 x 8 pixels as 2 x 4 dots, a
// dot for each 2 x 2 block, set when any pixel of the block is set (so no line is lost);
// the cell takes the highest colour number among those pixels. Each text is then written as
// characters at the cell its point falls in, justified as it was drawn: left-justified texts start
// in that cell, centred ones have their middle character (for an even length, the one right of the
// middle) there; top and bottom both use the point's row. Texts cover the dots where they stand;
// their leading and trailing blanks leave the cells below them alone, as they draw no pixels. Cells
// off the 80 x 25 area are dropped.
BraillePicture braillePicture(const Framebuffer& framebuffer, std::span<const DrawnText> texts);

// The picture as 25 lines of UTF-8 text, each ended by a line feed: braille characters
// for dots, a blank for an empty cell, and the texts' characters (bytes outside 32 to 126
// as '?'). For tests and for measuring what the picture costs to send.
std::string brailleText(const BraillePicture& picture);

}  // namespace kavren
