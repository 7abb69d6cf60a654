/*
 * Blanks the cells through ncurses, then sends the image and cursor bytes straight to standard
 * output, past ncurses, which goes on believing the cells are blank.
 */
#include "terminal/picture_form.h"

#include <cstdio>

#include "console/screen.h"
#include "terminal/curses_library.h"

namespace kavren {

void ImageForm::draw(TerminalCells& cells, const Framebuffer& pixels,
                     const std::vector<DrawnText>&) {
    for (int row = 1; row <= Screen::Rows; ++row) {
        for (int column = 1; column <= Screen::Columns; ++column) {
            cells.drawGlyph(column, row, U' ', 0x00);
        }
    }
    // The blanks must go out before the image, or a later refresh would write them over it.
    cells.refresh();
    const CursesLibrary& curses = cells.curses();
    std::string bytes = imageBytes(pixels, *curses.LINES);
    // Read after the refresh, which may move the cursor; both count from 0, as cup expects.
    const int row = curses.getcury(*curses.curscr);
    const int column = curses.getcurx(*curses.curscr);
    bytes += curses.tiparm(curses.capability("cup"), row, column);
    // Some terminals (mlterm) show the cursor again after an image; it stays hidden.
    if (const char* cursorInvisible = curses.capability("civis")) {
        bytes += cursorInvisible;
    }
    writeTerminalBytes(bytes);
}

void writeTerminalBytes(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

}  // namespace kavren
