// What the terminal tests compare the terminal with. Screenshots of an X window (xwd's
// format), for the tests in real terminals:
//   picture SHOT      the triangle picture fills the window's 80 x 25 cells as the sixel
//                     image does: every pixel in the colour the picture has there
//   stretched SHOT    the same as a kitty image stretched over the cells by the terminal
//   text SHOT         the window shows the test program's text screen (mostly blue)
//   same SHOT1 SHOT2  the two screenshots are the same, pixel for pixel
// and, for the braille test, the screen the triangle picture should give:
//   braille           prints its 25 rows of 80 cells
// Exit code 0 when it holds, 1 when not (with what differs on standard output), 2 when a
// screenshot cannot be read.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"
#include "graphics/braille_picture.h"
#include "graphics/cga_palette.h"
#include "graphics/graphics_screen.h"
#include "graphics/prepare_graphics.h"
#include "graphics/scaled_picture.h"
#include "support/triangle_picture.h"
#include "terminal/sixel_form.h"

namespace {

using kavren::RgbColour;

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<RgbColour> pixels;
    RgbColour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

int shiftOf(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A true-colour screenshot of 24 or 32 bits a pixel, as xwd writes one of an X window.
std::optional<Shot> readShot(const char* path, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    if (bytes.size() < 100) {
        why = "too short for a screenshot";
        return std::nullopt;
    }
    std::uint32_t field[25];
    for (std::size_t i = 0; i < 25; ++i) {
        field[i] = bigEndian(bytes, i * 4);
    }
    const std::uint32_t headerSize = field[0], version = field[1], format = field[2];
    const std::uint32_t byteOrder = field[7], bitsPerPixel = field[11], bytesPerLine = field[12];
    const std::uint32_t masks[3] = {field[14], field[15], field[16]};
    const std::uint32_t colourEntries = field[19];
    Shot shot;
    shot.width = static_cast<int>(field[4]);
    shot.height = static_cast<int>(field[5]);
    if (version != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) {
        why = "not a true-colour xwd screenshot";
        return std::nullopt;
    }
    const std::size_t start = headerSize + colourEntries * 12;
    if (shot.width <= 0 || shot.height <= 0 ||
        bytes.size() < start + static_cast<std::size_t>(bytesPerLine) * shot.height) {
        why = "the screenshot's pixels are cut short";
        return std::nullopt;
    }
    const std::size_t pixelBytes = bitsPerPixel / 8;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine +
                                   static_cast<std::size_t>(x) * pixelBytes;
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < pixelBytes; ++i) {
                const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
                value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (pixelBytes - 1 - i));
            }
            std::uint8_t rgb[3];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t part = (value & masks[c]) >> shiftOf(masks[c]);
                const std::uint32_t top = masks[c] >> shiftOf(masks[c]);
                rgb[c] = static_cast<std::uint8_t>(top == 0 ? 0 : part * 255 / top);
            }
            shot.pixels.push_back(RgbColour{rgb[0], rgb[1], rgb[2]});
        }
    }
    return shot;
}

bool near(RgbColour a, RgbColour b) {
    auto close = [](int x, int y) { return x - y <= 12 && y - x <= 12; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue);
}

std::string describe(RgbColour c) {
    char text[32];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

kavren::GraphicsScreen trianglePicture() {
    kavren::GraphicsScreen screen;
    kavren::prepareGraphics(screen);
    screen.open(kavren::CgaMode2);
    kavren::test::drawTrianglePicture(screen);
    return screen;
}

// The picture as the device draws it on a terminal of exactly 25 rows: the sixel image at
// the top-left, then black cells where the image does not reach.
int checkPicture(const Shot& shot) {
    if (shot.width % kavren::Screen::Columns != 0 || shot.height % kavren::Screen::Rows != 0) {
        std::printf("the window, %d x %d, is not 80 x 25 whole cells\n", shot.width, shot.height);
        return 1;
    }
    const kavren::CellSize cell{shot.width / kavren::Screen::Columns,
                                shot.height / kavren::Screen::Rows};
    const kavren::CellSize image = kavren::sixelImageSize(cell, kavren::Screen::Rows);
    const kavren::GraphicsScreen screen = trianglePicture();
    const kavren::IndexedImage expected =
        kavren::scaledPicture(screen.framebuffer(), image.width, image.height);
    int wrong = 0, lit = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const int colour = x < image.width && y < image.height ? expected.at(x, y) : 0;
            const RgbColour want = kavren::CgaMode2Palette[static_cast<std::size_t>(colour)];
            lit += colour != 0 ? 1 : 0;
            if (!near(shot.at(x, y), want) && ++wrong <= 10) {
                std::printf("pixel (%d, %d) is %s, not %s\n", x, y, describe(shot.at(x, y)).c_str(),
                            describe(want).c_str());
            }
        }
    }
    if (wrong > 0) {
        std::printf("%d of %d pixels differ from the picture (%d lit) on %d x %d cells\n", wrong,
                    shot.width * shot.height, lit, cell.width, cell.height);
        return 1;
    }
    std::printf("the picture: %d lit pixels on %d x %d cells\n", lit, cell.width, cell.height);
    return 0;
}

// The framebuffer pixels (one, or two where the centre falls on their border, which a
// terminal's sampling may round either way) that a target pixel `at` of a picture stretched
// from `from` to `to` pixels shows, sampled at its centre.
struct Sources {
    int first = 0;
    int last = 0;
};
Sources sourcesOf(int at, int from, int to) {
    const long centre = (2L * at + 1) * from;  // in units of 1 / (2 * to) source pixels
    const int source = static_cast<int>(centre / (2L * to));
    const bool onBorder = centre % (2L * to) == 0 && source > 0;
    return Sources{onBorder ? source - 1 : source, source};
}

// The picture as a terminal draws a kitty image over the 80 x 25 cells: the framebuffer
// stretched to the cells' pixels, sampled at each pixel's centre, the cells' size the
// window's divided by 80 x 25, with what is left of the window at the right and bottom in
// the background colour. The lit pixels of the labels and the caption are counted apart,
// so that the report shows them.
int checkStretched(const Shot& shot) {
    const kavren::CellSize cell{shot.width / kavren::Screen::Columns,
                                shot.height / kavren::Screen::Rows};
    if (cell.width <= 0 || cell.height <= 0) {
        std::printf("the window, %d x %d, is smaller than 80 x 25 cells\n", shot.width,
                    shot.height);
        return 1;
    }
    const kavren::CellSize image{cell.width * kavren::Screen::Columns,
                                 cell.height * kavren::Screen::Rows};
    const kavren::GraphicsScreen screen = trianglePicture();
    const kavren::Framebuffer& framebuffer = screen.framebuffer();
    int wrong = 0, lit = 0, textLit = 0;
    for (int y = 0; y < shot.height; ++y) {
        const Sources rows = sourcesOf(y, kavren::Framebuffer::Height, image.height);
        for (int x = 0; x < shot.width; ++x) {
            const RgbColour seen = shot.at(x, y);
            const bool isLit = !near(seen, kavren::CgaMode2Palette[0]);
            lit += isLit ? 1 : 0;
            bool right = false;
            int colour = 0;
            if (x < image.width && y < image.height) {
                const Sources columns = sourcesOf(x, kavren::Framebuffer::Width, image.width);
                for (int sy = rows.first; sy <= rows.last; ++sy) {
                    for (int sx = columns.first; sx <= columns.last; ++sx) {
                        colour = framebuffer.at(sx, sy);
                        right = right || near(seen, kavren::CgaMode2Palette[colour & 3]);
                    }
                }
                // The caption's row and the labels' rows (framebuffer rows 0 to 7, 160 on).
                textLit += isLit && (rows.first < 8 || rows.first >= 160) ? 1 : 0;
            } else {
                right = !isLit;
            }
            if (!right && ++wrong <= 10) {
                std::printf("pixel (%d, %d) is %s, not %s\n", x, y, describe(seen).c_str(),
                            describe(kavren::CgaMode2Palette[colour & 3]).c_str());
            }
        }
    }
    if (wrong > 0) {
        std::printf("%d of %d pixels differ from the picture (%d lit) on %d x %d cells\n", wrong,
                    shot.width * shot.height, lit, cell.width, cell.height);
        return 1;
    }
    if (textLit == 0) {
        std::printf("no labels or caption\n");
        return 1;
    }
    std::printf("the picture: %d lit pixels (%d of the labels and caption) on %d x %d cells\n", lit,
                textLit, cell.width, cell.height);
    return 0;
}

int checkText(const Shot& shot) {
    int blue = 0;
    for (const RgbColour& c : shot.pixels) {
        blue += c.blue > 120 && c.red < 60 && c.green < 60 ? 1 : 0;
    }
    const bool text = blue * 10 >= static_cast<int>(shot.pixels.size()) * 8;
    std::printf("%d of %zu pixels blue\n", blue, shot.pixels.size());
    return text ? 0 : 1;
}

int checkSame(const Shot& a, const Shot& b) {
    if (a.width != b.width || a.height != b.height) {
        std::printf("sizes differ: %d x %d and %d x %d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    int wrong = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!(a.at(x, y) == b.at(x, y)) && ++wrong <= 10) {
                std::printf("pixel (%d, %d): %s and %s\n", x, y, describe(a.at(x, y)).c_str(),
                            describe(b.at(x, y)).c_str());
            }
        }
    }
    if (wrong > 0) {
        std::printf("%d pixels differ\n", wrong);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "braille" && argc == 2) {
        const kavren::GraphicsScreen screen = trianglePicture();
        std::fputs(kavren::brailleText(kavren::braillePicture(screen.framebuffer(), screen.texts()))
                       .c_str(),
                   stdout);
        return 0;
    }
    const int shots = command == "same" ? 2 : 1;
    if ((command != "picture" && command != "stretched" && command != "text" &&
         command != "same") ||
        argc != 2 + shots) {
        std::fprintf(stderr,
                     "usage: %s picture SHOT | stretched SHOT | text SHOT | same SHOT1 SHOT2 | "
                     "braille\n",
                     argv[0]);
        return 2;
    }
    std::vector<Shot> read;
    for (int i = 0; i < shots; ++i) {
        std::string why;
        auto shot = readShot(argv[2 + i], why);
        if (!shot) {
            std::printf("%s: %s\n", argv[2 + i], why.c_str());
            return 2;
        }
        read.push_back(std::move(*shot));
    }
    if (command == "picture") {
        return checkPicture(read[0]);
    }
    if (command == "stretched") {
        return checkStretched(read[0]);
    }
    if (command == "text") {
        return checkText(read[0]);
    }
    return checkSame(read[0], read[1]);
}
