#include "terminal/picture_form.h"

#include <curses.h>
#include <term.h>

#include <cstdio>

#include "console/screen.h"

namespace kavren {

void ImageForm::draw(TerminalCells& cells, const Framebuffer& pixels,
                     const std::vector<DrawnText>&) {
    for (int row = 1; row <= Screen::Rows; ++row) {
        for (int column = 1; column <= Screen::Columns; ++column) {
            cells.drawGlyph(column, row, U' ', 0x00);
        }
    }
    refresh();
    std::string bytes = imageBytes(pixels);
    int row = 0, column = 0;
    getyx(curscr, row, column);
    bytes += tiparm(cursor_address, row, column);
    // Some terminals (mlterm) show the cursor again after an image; it stays hidden.
    if (cursor_invisible != nullptr) {
        bytes += cursor_invisible;
    }
    writeTerminalBytes(bytes);
}

void writeTerminalBytes(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

}  // namespace kavren
