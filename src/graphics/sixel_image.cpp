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

// For the six colours of a column (two bits each, top row lowest), the six-pixel mask of
// each of the four colours.
using ColumnMasks = std::array<std::uint8_t, Colours>;
constexpr std::array<ColumnMasks, 1 << (2 * BandHeight)> makeColumnMaskTable() {
    std::array<ColumnMasks, 1 << (2 * BandHeight)> table{};
    for (std::size_t index = 0; index < table.size(); ++index) {
        for (int row = 0; row < BandHeight; ++row) {
            const std::size_t colour = (index >> (2 * row)) & 3;
            table[index][colour] = static_cast<std::uint8_t>(table[index][colour] | 1 << row);
        }
    }
    return table;
}
constexpr auto ColumnMaskTable = makeColumnMaskTable();

// The device control string's start with the image's size, and a colour register for each
// palette colour.
void appendHeaderAndPalette(std::string& out, const IndexedImage& image,
                            const std::array<RgbColour, 4>& palette) {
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
}

// The six-pixel column masks of every colour in the band from row `top`: `masks` holds
// `width` masks per colour, colour after colour; `columnColours` is room for one entry a
// column. Gives the colours that occur in the band (bit c for colour c).
unsigned bandMasks(const IndexedImage& image, int top, std::vector<std::uint8_t>& masks,
                   std::vector<std::uint16_t>& columnColours) {
    const std::size_t width = static_cast<std::size_t>(image.width);
    // Each column's six colours, two bits each (row r at bits 2r and 2r + 1); rows below
    // the image's end count as colour 0 and are masked off below.
    std::fill(columnColours.begin(), columnColours.end(), std::uint16_t{0});
    const int rows = std::min(BandHeight, image.height - top);
    for (int r = 0; r < rows; ++r) {
        const PixelColour* pixels = image.pixels.data() + (top + r) * width;
        for (std::size_t x = 0; x < width; ++x) {
            columnColours[x] =
                static_cast<std::uint16_t>(columnColours[x] | (pixels[x] & 3) << (2 * r));
        }
    }
    const std::uint8_t rowsPresent = static_cast<std::uint8_t>((1 << rows) - 1);
    unsigned present = 0;
    for (std::size_t x = 0; x < width; ++x) {
        const ColumnMasks& column = ColumnMaskTable[columnColours[x]];
        for (int colour = 0; colour < Colours; ++colour) {
            const std::uint8_t mask = column[static_cast<std::size_t>(colour)] & rowsPresent;
            masks[colour * width + x] = mask;
            present |= mask != 0 ? 1u << colour : 0u;
        }
    }
    return present;
}

// One pass over the band's columns for each colour that occurs in it (`present`), as runs
// of equal sixels; the columns after a colour's last are not sent.
void appendBandRuns(std::string& out, const std::vector<std::uint8_t>& masks, std::size_t width,
                    unsigned present) {
    bool firstInBand = true;
    for (int colour = 0; colour < Colours; ++colour) {
        if ((present & (1u << colour)) == 0) {
            continue;
        }
        if (!firstInBand) {
            out.push_back('$');  // back to the band's first column
        }
        firstInBand = false;
        out.push_back('#');
        appendNumber(out, colour);
        const std::uint8_t* mask = masks.data() + colour * width;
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
            appendRun(out, static_cast<char>(SixelBase + mask[x]), static_cast<int>(runEnd - x));
            x = runEnd;
        }
    }
}

}  // namespace

std::string sixelImage(const IndexedImage& image, const std::array<RgbColour, 4>& palette) {
    std::string out;
    out.reserve(static_cast<std::size_t>(image.width) * 8 + 1024);
    appendHeaderAndPalette(out, image, palette);
    const std::size_t width = static_cast<std::size_t>(image.width);
    std::vector<std::uint8_t> masks(Colours * width);
    std::vector<std::uint16_t> columnColours(width);
    for (int top = 0; top < image.height; top += BandHeight) {
        appendBandRuns(out, masks, width, bandMasks(image, top, masks, columnColours));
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
