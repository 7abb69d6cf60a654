#include "graphics/braille_picture.h"

#include <algorithm>

namespace kavren {

namespace {

constexpr int CellWidth = Framebuffer::Width / BraillePicture::Columns;  // 4 pixels
constexpr int CellHeight = Framebuffer::Height / BraillePicture::Rows;   // 8 pixels

// The bit of the dot in dot column c (0, 1) and dot row r (0 to 3) of a braille cell.
constexpr std::uint8_t DotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

long long floorDivide(long long value, long long divisor) {
    const long long quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The dots of the line work: every pixel that is not background, except those the texts
// drew (marked in `textPixels`), which the texts' characters stand for.
void drawDots(const Framebuffer& framebuffer, const Framebuffer& textPixels,
              BraillePicture& picture) {
    for (int y = 0; y < Framebuffer::Height; ++y) {
        const PixelColour* pixels = framebuffer.row(y);
        const PixelColour* text = textPixels.row(y);
        const int row = y / CellHeight;
        const int dotRow = (y % CellHeight) / 2;
        for (int x = 0; x < Framebuffer::Width; ++x) {
            if (pixels[x] == 0 || text[x] != 0) {
                continue;
            }
            BrailleCell& cell = picture.at(x / CellWidth, row);
            cell.dots |= DotBits[dotRow][(x % CellWidth) / 2];
            cell.colour = std::max(cell.colour, pixels[x]);
        }
    }
}

void writeText(const DrawnText& text, BraillePicture& picture) {
    const auto first = text.text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return;
    }
    const auto last = text.text.find_last_not_of(' ');
    const long long row = floorDivide(text.y, CellHeight);
    if (row < 0 || row >= BraillePicture::Rows) {
        return;
    }
    long long start = floorDivide(text.x, CellWidth);
    if (text.justify.horizontal == HorizontalJustify::Centre) {
        start -= static_cast<long long>(text.text.size() / 2);
    }
    for (std::size_t i = first; i <= last; ++i) {
        const long long column = start + static_cast<long long>(i);
        if (column < 0 || column >= BraillePicture::Columns) {
            continue;
        }
        picture.at(static_cast<int>(column), static_cast<int>(row)) =
            BrailleCell{0, true, static_cast<std::uint8_t>(text.text[i]), text.colour};
    }
}

void appendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (character >> 6)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (character >> 12)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
}

}  // namespace

BraillePicture braillePicture(const Framebuffer& framebuffer, std::span<const DrawnText> texts) {
    Framebuffer textPixels;
    for (const DrawnText& text : texts) {
        drawText(textPixels, text.x, text.y, text.text, text.justify, 1);
    }
    BraillePicture picture;
    drawDots(framebuffer, textPixels, picture);
    for (const DrawnText& text : texts) {
        writeText(text, picture);
    }
    return picture;
}

std::string brailleText(const BraillePicture& picture) {
    std::string out;
    out.reserve(BraillePicture::Rows * (BraillePicture::Columns * 3 + 1));
    for (int row = 0; row < BraillePicture::Rows; ++row) {
        for (int column = 0; column < BraillePicture::Columns; ++column) {
            const BrailleCell& cell = picture.at(column, row);
            if (cell.isText) {
                const bool printable = cell.character >= 32 && cell.character <= 126;
                out.push_back(printable ? static_cast<char>(cell.character) : '?');
            } else if (cell.dots == 0) {
                out.push_back(' ');
            } else {
                appendUtf8(out, brailleCharacter(cell.dots));
            }
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace kavren
