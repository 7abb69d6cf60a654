#include "graphics/sixel_image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kavren {

namespace {

constexpr int BandHeight = 6;
constexpr int Colours = 4;
constexpr char SixelBase = 0x3F;  // the sixel of no pixels, '?'

void appendNumber(std::string& out, int value) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) {
        out.push_back(digits[--count]);
    }
}

// Colour components as the sixel colour introducer takes them: percentages.
int percent(std::uint8_t component) {
    return (component * 100 + 127) / 255;
}

// A run of `count` equal sixels, with the repeat introducer where it is shorter.
void appendRun(std::string& out, char sixel, int count) {
    if (count > 3) {
        out.push_back('!');
        appendNumber(out, count);
        out.push_back(sixel);
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

}  // namespace

std::string sixelImage(const IndexedImage& image, const std::array<RgbColour, 4>& palette) {
    std::string out;
    out.reserve(static_cast<std::size_t>(image.width) * 8 + 1024);
    out += "\x1bP0;1;0q";  // aspect from the raster attributes; no colour left unpainted
    out += "\"1;1;";       // square pixels, then the size
    appendNumber(out, image.width);
    out.push_back(';');
    appendNumber(out, image.height);
    for (int colour = 0; colour < Colours; ++colour) {
        const RgbColour rgb = palette[static_cast<std::size_t>(colour)];
        out.push_back('#');
        appendNumber(out, colour);
        out += ";2;";
        appendNumber(out, percent(rgb.red));
        out.push_back(';');
        appendNumber(out, percent(rgb.green));
        out.push_back(';');
        appendNumber(out, percent(rgb.blue));
    }

    // For each band: the six-pixel column masks of every colour, then one pass over the
    // band's columns for each colour that occurs in it.
    const std::size_t width = static_cast<std::size_t>(image.width);
    std::vector<std::uint8_t> masks(Colours * width);
    for (int top = 0; top < image.height; top += BandHeight) {
        std::fill(masks.begin(), masks.end(), std::uint8_t{0});
        bool present[Colours] = {};
        const int rows = std::min(BandHeight, image.height - top);
        for (int r = 0; r < rows; ++r) {
            const PixelColour* pixels = image.pixels.data() + (top + r) * width;
            const std::uint8_t bit = static_cast<std::uint8_t>(1 << r);
            for (std::size_t x = 0; x < width; ++x) {
                const PixelColour colour = pixels[x] & 3;
                masks[colour * width + x] |= bit;
                present[colour] = true;
            }
        }
        bool firstInBand = true;
        for (int colour = 0; colour < Colours; ++colour) {
            if (!present[colour]) {
                continue;
            }
            if (!firstInBand) {
                out.push_back('$');  // back to the band's first column
            }
            firstInBand = false;
            out.push_back('#');
            appendNumber(out, colour);
            const std::uint8_t* mask = masks.data() + colour * width;
            // Trailing columns without this colour need not be sent.
            std::size_t end = width;
            while (end > 0 && mask[end - 1] == 0) {
                --end;
            }
            std::size_t x = 0;
            while (x < end) {
                std::size_t runEnd = x + 1;
                while (runEnd < end && mask[runEnd] == mask[x]) {
                    ++runEnd;
                }
                appendRun(out, static_cast<char>(SixelBase + mask[x]),
                          static_cast<int>(runEnd - x));
                x = runEnd;
            }
        }
        if (top + BandHeight < image.height) {
            out.push_back('-');  // next band
        }
    }
    out += "\x1b\\";
    return out;
}

std::string sixelPicture(const Framebuffer& framebuffer, int width, int height) {
    return sixelImage(scaledPicture(framebuffer, width, height), CgaMode2Palette);
}

}  // namespace kavren
