#pragma once

#include <string>
#include <string_view>

#include "graphics/framebuffer.h"

namespace kavren {

enum class HorizontalJustify { Left, Centre };
enum class VerticalJustify { Top, Bottom };

// Where a text stands relative to the point it is drawn at.
struct TextJustify {
    HorizontalJustify horizontal = HorizontalJustify::Left;
    VerticalJustify vertical = VerticalJustify::Top;
    friend bool operator==(const TextJustify&, const TextJustify&) = default;
};

// The pixel rectangle a text takes: left and top inclusive, width and height in pixels.
struct TextBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TextBox&, const TextBox&) = default;
};

// The box of `length` characters of the 8 x 8 font drawn at (x, y): left-justified
// texts start at x, centred ones have x at the middle of their width; top-justified
// texts have y as their top row, bottom-justified ones as their bottom row.
TextBox textBox(int x, int y, int length, TextJustify justify);

// Draws the text's set font pixels in `colour` (the others are left as they were);
// pixels off the screen are clipped.
void drawText(Framebuffer& framebuffer, int x, int y, std::string_view text, TextJustify justify,
              PixelColour colour);

// A text as it was drawn, kept beside the pixels for pictures that show texts as
// characters (the braille form).
struct DrawnText {
    std::string text;
    int x = 0;
    int y = 0;
    TextJustify justify;
    PixelColour colour = 0;
    friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

}  // namespace kavren
