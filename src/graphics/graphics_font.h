#pragma once

#include <array>
#include <cstdint>

namespace kavren {

// The graphics screen's built-in character font: 8 x 8 pixels a character.
inline constexpr int GlyphSize = 8;

// The eight rows of character `code`, top first; bit 7 of a row is its leftmost pixel.
// Codes 32 to 126 have their own glyphs; any other code shows a small hollow box, so that
// a character without a glyph still takes its place visibly.
std::array<std::uint8_t, GlyphSize> glyphRows(std::uint8_t code);

}  // namespace kavren
