#pragma once

#include <cstdint>

#include "graphics/framebuffer.h"

namespace kavren {

// Line patterns: bit 15 is the line's first pixel, bit 0 its sixteenth; the pattern
// repeats along the line.
inline constexpr std::uint16_t SolidPattern = 0xFFFF;
inline constexpr std::uint16_t DashedPattern = 0xF8F8;  // dashes of 5 pixels, gaps of 3

// Draws the straight line from (x1, y1) to (x2, y2), both end points included, with the
// integer (Bresenham) line algorithm: one pixel for each step along the longer axis, the
// other coordinate the one nearest the ideal line (a tie goes away from the first point).
// Pixel k of the line, counted from (x1, y1), is set when bit 15 - k mod 16 of `pattern`
// is; pixels outside the screen are clipped, and the pattern counts them all the same.
// Any coordinates are safe; the work is bounded by the screen, not by the line's length.
void drawLine(Framebuffer& framebuffer, int x1, int y1, int x2, int y2, PixelColour colour,
              std::uint16_t pattern);

}  // namespace kavren
