#include "graphics/graphics_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "graphics/graphics_font.h"

namespace kavren {

namespace {

struct Origin {
    long long left;
    long long top;
};

// The text's top-left pixel, without overflow for any point and length.
Origin textOrigin(int x, int y, long long width, TextJustify justify) {
    return Origin{justify.horizontal == HorizontalJustify::Centre ? x - width / 2 : x,
                  justify.vertical == VerticalJustify::Bottom ? y - (GlyphSize - 1LL) : y};
}

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

TextBox textBox(int x, int y, int length, TextJustify justify) {
    const long long width = static_cast<long long>(length) * GlyphSize;
    const Origin origin = textOrigin(x, y, width, justify);
    return TextBox{clampToInt(origin.left), clampToInt(origin.top), clampToInt(width), GlyphSize};
}

void drawText(Framebuffer& framebuffer, int x, int y, std::string_view text, TextJustify justify,
              PixelColour colour) {
    const long long width = static_cast<long long>(text.size()) * GlyphSize;
    const Origin origin = textOrigin(x, y, width, justify);
    if (origin.top >= Framebuffer::Height || origin.top <= -GlyphSize) {
        return;
    }
    const int top = static_cast<int>(origin.top);
    long long left = origin.left;
    for (char character : text) {
        if (left >= Framebuffer::Width) {
            break;
        }
        if (left > -GlyphSize) {
            const auto rows = glyphRows(static_cast<std::uint8_t>(character));
            for (int row = 0; row < GlyphSize; ++row) {
                for (int column = 0; column < GlyphSize; ++column) {
                    if ((rows[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0) {
                        framebuffer.set(static_cast<int>(left + column), top + row, colour);
                    }
                }
            }
        }
        left += GlyphSize;
    }
}

}  // namespace kavren
