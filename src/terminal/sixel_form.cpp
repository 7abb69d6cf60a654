#include "terminal/sixel_form.h"

#include <algorithm>

#include "console/screen.h"
#include "graphics/sixel_image.h"
#include "terminal/window_size.h"

namespace kavren {

namespace {

constexpr CellSize DefaultCell{8, 16};
constexpr CellSize LargestCell{64, 128};

}  // namespace

CellSize cellSize(int windowPixelWidth, int windowPixelHeight, int cellColumns, int cellRows,
                  const TerminalReplies& replies) {
    CellSize cell = DefaultCell;
    if (windowPixelWidth > 0 && windowPixelHeight > 0 && cellColumns > 0 && cellRows > 0 &&
        windowPixelWidth >= cellColumns && windowPixelHeight >= cellRows) {
        cell = CellSize{windowPixelWidth / cellColumns, windowPixelHeight / cellRows};
    } else if (replies.cellWidth > 0 && replies.cellHeight > 0) {
        cell = CellSize{replies.cellWidth, replies.cellHeight};
    }
    return CellSize{std::clamp(cell.width, 1, LargestCell.width),
                    std::clamp(cell.height, 1, LargestCell.height)};
}

CellSize sixelImageSize(CellSize cell, int terminalRows) {
    constexpr int BandHeight = 6;
    const int fullHeight = Screen::Rows * cell.height;
    const int height = terminalRows > Screen::Rows
                           ? fullHeight
                           : (Screen::Rows - 1) * cell.height + std::min(BandHeight, cell.height);
    return CellSize{Screen::Columns * cell.width, height};
}

std::string sixelScreenBytes(const Framebuffer& framebuffer, CellSize imageSize) {
    // Sixel display mode (scrolling off: the image stands at the screen's top-left and the
    // cursor stays), and the cursor at the top-left for terminals that place the image at
    // the cursor all the same; afterwards the terminal's usual mode again.
    std::string bytes = "\x1b[?80h\x1b[H";
    bytes += sixelPicture(framebuffer, imageSize.width, imageSize.height);
    bytes += "\x1b[?80l\x1b[H";
    return bytes;
}

std::string SixelForm::imageBytes(const Framebuffer& pixels, int terminalRows) {
    const WindowSize window = windowSize();
    const CellSize cell = cellSize(window.pixelWidth, window.pixelHeight, window.cellColumns,
                                   window.cellRows, replies_);
    return sixelScreenBytes(pixels, sixelImageSize(cell, terminalRows));
}

}  // namespace kavren
