// The pixels that the graphics screen's drawing sets: lines, the dash pattern, texts and
// their justification, and clipping at every edge. Each case lists every pixel it must
// set; all others must stay background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/graphics_font.h"
#include "graphics/graphics_screen.h"
#include "graphics/prepare_graphics.h"

namespace kavren::test {
namespace {

using Pixel = std::pair<int, int>;  // x, y
using Pixels = std::set<Pixel>;

Pixels horizontal(int x1, int x2, int y) {
    Pixels pixels;
    for (int x = x1; x <= x2; ++x) {
        pixels.insert({x, y});
    }
    return pixels;
}

Pixels vertical(int x, int y1, int y2) {
    Pixels pixels;
    for (int y = y1; y <= y2; ++y) {
        pixels.insert({x, y});
    }
    return pixels;
}

// The on-screen pixels of `count` points from (x, y) in steps of (dx, dy), pixel k lit
// when k mod 8 < 5: dashes of 5, gaps of 3, from the first pixel.
Pixels dashed(int x, int y, int dx, int dy, int count) {
    Pixels pixels;
    for (int k = 0; k < count; ++k) {
        const int px = x + k * dx;
        const int py = y + k * dy;
        if (k % 8 < 5 && Framebuffer::contains(px, py)) {
            pixels.insert({px, py});
        }
    }
    return pixels;
}

// The on-screen pixels of the text's glyphs with their top-left at (left, top).
Pixels glyphs(std::string_view text, int left, int top) {
    Pixels pixels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto rows = glyphRows(static_cast<std::uint8_t>(text[i]));
        for (int r = 0; r < GlyphSize; ++r) {
            for (int c = 0; c < GlyphSize; ++c) {
                const int x = left + static_cast<int>(i) * GlyphSize + c;
                if ((rows[static_cast<std::size_t>(r)] & (0x80 >> c)) != 0 &&
                    Framebuffer::contains(x, top + r)) {
                    pixels.insert({x, top + r});
                }
            }
        }
    }
    return pixels;
}

Pixels litPixels(const Framebuffer& framebuffer) {
    Pixels pixels;
    for (int y = 0; y < Framebuffer::Height; ++y) {
        for (int x = 0; x < Framebuffer::Width; ++x) {
            if (framebuffer.at(x, y) != 0) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

std::string describe(const Pixels& pixels) {
    std::ostringstream text;
    for (const auto& [x, y] : pixels) {
        text << '(' << x << ',' << y << ") ";
    }
    return text.str();
}

using Justify = std::pair<HorizontalJustify, VerticalJustify>;
constexpr Justify LeftTop{HorizontalJustify::Left, VerticalJustify::Top};
constexpr Justify CentreTop{HorizontalJustify::Centre, VerticalJustify::Top};
constexpr Justify LeftBottom{HorizontalJustify::Left, VerticalJustify::Bottom};
constexpr Justify CentreBottom{HorizontalJustify::Centre, VerticalJustify::Bottom};

std::function<void(GraphicsScreen&)> line(int x1, int y1, int x2, int y2,
                                          LineStyle style = LineStyle::Solid) {
    return [=](GraphicsScreen& screen) {
        screen.setLineStyle(style);
        screen.line(x1, y1, x2, y2);
    };
}

std::function<void(GraphicsScreen&)> text(int x, int y, std::string value, Justify justify) {
    return [=](GraphicsScreen& screen) {
        screen.setTextJustify(justify.first, justify.second);
        screen.textAt(x, y, value);
    };
}

struct PixelCase {
    const char* name;
    std::function<void(GraphicsScreen&)> draw;
    Pixels lit;
};

// The caption of row 992 with a 35-character name.
const std::string Caption40 = "992: Feed water pump and its valve set A";

const PixelCase PixelCases[] = {
    // Lines, both end points drawn, in either direction.
    {"horizontal", line(10, 5, 15, 5), horizontal(10, 15, 5)},
    {"horizontal right to left", line(15, 5, 10, 5), horizontal(10, 15, 5)},
    {"vertical", line(7, 3, 7, 9), vertical(7, 3, 9)},
    {"vertical bottom to top", line(7, 9, 7, 3), vertical(7, 3, 9)},
    {"single point", line(4, 4, 4, 4), {{4, 4}}},
    // One pixel a row; x is the nearest to the ideal line (0.4 -> 0, 0.8 -> 1, ...).
    {"steep", line(0, 0, 2, 5), {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
    {"steep, other direction",
     line(12, 20, 10, 15),
     {{12, 20}, {12, 19}, {11, 18}, {11, 17}, {10, 16}, {10, 15}}},
    // One pixel a column; y from 2/7 x rounded to the nearest.
    {"shallow", line(0, 0, 7, 2), {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}}},
    {"shallow rising",
     line(100, 50, 107, 48),
     {{100, 50}, {101, 50}, {102, 49}, {103, 49}, {104, 49}, {105, 49}, {106, 48}, {107, 48}}},
    {"diagonal", line(3, 3, 6, 6), {{3, 3}, {4, 4}, {5, 5}, {6, 6}}},
    // The dash pattern 0xF8F8 runs from the line's first pixel.
    {"dashed long horizontal", line(3, 10, 60, 10, LineStyle::Dashed), dashed(3, 10, 1, 0, 58)},
    {"dashed horizontal drawn leftwards", line(60, 12, 3, 12, LineStyle::Dashed),
     dashed(60, 12, -1, 0, 58)},
    {"dashed vertical", line(122, 20, 122, 150, LineStyle::Dashed), dashed(122, 20, 0, 1, 131)},
    {"dashed pattern counts pixels off the screen", line(-3, 0, 12, 0, LineStyle::Dashed),
     dashed(-3, 0, 1, 0, 16)},
    // Clipping: lines running off each edge keep their on-screen part.
    {"off the left edge", line(-10, 5, 5, 5), horizontal(0, 5, 5)},
    {"off the right edge", line(315, 7, 330, 7), horizontal(315, 319, 7)},
    {"off the top edge", line(3, -10, 3, 2), vertical(3, 0, 2)},
    {"off the bottom edge", line(6, 195, 6, 210), vertical(6, 195, 199)},
    {"slanted off the corner", line(-2, -2, 2, 2), {{0, 0}, {1, 1}, {2, 2}}},
    {"entirely off the screen", line(-50, -5, 400, -5), {}},
    {"across the whole row from far away", line(INT_MIN, 100, INT_MAX, 100),
     horizontal(0, 319, 100)},
    {"across the whole column from far away", line(9, INT_MAX, 9, INT_MIN), vertical(9, 0, 199)},
    // Texts in every justification; the 8 x 8 glyphs set only their own pixels.
    {"text left top", text(100, 50, "AB", LeftTop), glyphs("AB", 100, 50)},
    {"text centred top", text(100, 50, "AB", CentreTop), glyphs("AB", 92, 50)},
    {"text left bottom", text(100, 50, "AB", LeftBottom), glyphs("AB", 100, 43)},
    {"text centred bottom", text(100, 50, "AB", CentreBottom), glyphs("AB", 92, 43)},
    {"odd text centred", text(160, 160, "  1.5  ", CentreTop), glyphs("  1.5  ", 132, 160)},
    {"a 40-character text fills the width exactly", text(0, 0, Caption40, LeftTop),
     glyphs(Caption40, 0, 0)},
    {"prompt at the bottom row", text(60, 199, "Any key to continue ...", LeftBottom),
     glyphs("Any key to continue ...", 60, 192)},
    // Texts clipped at each edge.
    {"text off the left edge", text(-4, 30, "MW", LeftTop), glyphs("MW", -4, 30)},
    {"text off the right edge", text(316, 30, "MW", LeftTop), glyphs("MW", 316, 30)},
    {"text off the top edge", text(30, -4, "MW", LeftTop), glyphs("MW", 30, -4)},
    {"text off the bottom edge", text(30, 196, "MW", LeftTop), glyphs("MW", 30, 196)},
    {"centred text beyond the left edge", text(0, 30, "ABCD", CentreTop), glyphs("ABCD", -16, 30)},
    {"text far away", text(INT_MIN, INT_MAX, "far", CentreBottom), {}},
    {"text both left and right of the screen", text(160, 10, std::string(50, 'H'), CentreTop),
     glyphs(std::string(50, 'H'), -40, 10)},
};

// gtest names the case when it fails.
void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << c.name;
}

class FramebufferPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(FramebufferPixels, SetsExactlyTheExpectedPixels) {
    GraphicsScreen screen;
    ASSERT_TRUE(prepareGraphics(screen));
    ASSERT_TRUE(screen.open(CgaMode2));
    GetParam().draw(screen);
    const Pixels lit = litPixels(screen.framebuffer());
    Pixels missing, extra;
    for (const Pixel& p : GetParam().lit) {
        if (!lit.contains(p)) {
            missing.insert(p);
        }
    }
    for (const Pixel& p : lit) {
        if (!GetParam().lit.contains(p)) {
            extra.insert(p);
        }
    }
    EXPECT_TRUE(missing.empty()) << "not set: " << describe(missing);
    EXPECT_TRUE(extra.empty()) << "set but not expected: " << describe(extra);
    for (const Pixel& p : lit) {
        ASSERT_EQ(screen.framebuffer().at(p.first, p.second), 3) << "in the drawing colour";
    }
}

INSTANTIATE_TEST_SUITE_P(Drawing, FramebufferPixels, ::testing::ValuesIn(PixelCases),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(FramebufferPixels, CasesDrawWhatTheyDescribe) {
    // The expectations above are built from a few helpers; make sure they mean what the
    // cases say.
    EXPECT_EQ(Caption40.size(), 40u);
    EXPECT_EQ(
        dashed(0, 0, 1, 0, 16),
        (Pixels{
            {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}}));
    const Pixels caption = glyphs(Caption40, 0, 0);
    int rightmost = 0;
    for (const Pixel& p : caption) {
        rightmost = std::max(rightmost, p.first);
    }
    EXPECT_GE(rightmost, 312) << "the last character is drawn in the last 8 columns";
}

struct ExtentCase {
    int x;
    int y;
    int length;
    Justify justify;
    TextBox box;
};

TEST(TextExtents, BoxesForEveryJustification) {
    const ExtentCase cases[] = {
        {0, 0, 40, LeftTop, {0, 0, 320, 8}},         // the widest caption fits exactly
        {0, 0, 40, CentreTop, {-160, 0, 320, 8}},    // centred on x = 0
        {100, 50, 2, LeftTop, {100, 50, 16, 8}},     //
        {100, 50, 2, CentreTop, {92, 50, 16, 8}},    //
        {100, 50, 2, LeftBottom, {100, 43, 16, 8}},  // y is the bottom row
        {100, 50, 2, CentreBottom, {92, 43, 16, 8}},
        {45, 160, 7, CentreTop, {17, 160, 56, 8}},     // a label of width 7
        {60, 199, 23, LeftBottom, {60, 192, 184, 8}},  // the prompt
        {100, 50, 0, CentreBottom, {100, 43, 0, 8}},   // nothing
    };
    for (const ExtentCase& c : cases) {
        EXPECT_EQ(textBox(c.x, c.y, c.length, TextJustify{c.justify.first, c.justify.second}),
                  c.box)
            << "length " << c.length << " at (" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
}  // namespace kavren::test
