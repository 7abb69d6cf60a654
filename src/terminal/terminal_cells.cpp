/*
 * Puts code page 437 cells on the ncurses screen. The constructor fixes the colour mode and a
 * glyph for each code, ASCII where the locale cannot encode it. Drawing turns an attribute into a
 * look and a colour pair and writes to stdscr; the terminal shows it after refresh.
 */
#include "terminal/terminal_cells.h"

#include <cstdlib>

#include "base/code_page_437.h"
#include "terminal/curses_library.h"

namespace kavren {

TerminalCells::TerminalCells(const CursesLibrary& curses, const LocaleCharset& charset)
    : curses_(&curses),
      colours_(chosenColours(curses.has_colors() ? curses.tigetnum("colors") : 0,
                             std::getenv("NO_COLOR"))) {
    if (colours_ != TerminalColours::None) {
        // Has to come before colourPair is used: init_pair and COLOR_PAIRS depend on it.
        curses.start_color();
    }
    for (int code = 0; code < 256; ++code) {
        const char32_t glyph = glyphOf(static_cast<std::uint8_t>(code));
        glyphs_[code] = charset.encode(glyph)
                            ? glyph
                            : static_cast<char32_t>(asciiFormOf(static_cast<std::uint8_t>(code)));
    }
}

int TerminalCells::colourPair(const TerminalLook& look) {
    if (colours_ == TerminalColours::None) {
        return 0;
    }
    // Foreground 7 on background 1 gives index 57; an entry of 0 means no pair has been made yet.
    const int index = look.foreground * 8 + look.background;
    if (pairs_[index] == 0) {
        if (nextPair_ >= *curses_->COLOR_PAIRS) {
            // With no pairs left, the look falls back to pair 0, the default colours.
            return 0;
        }
        curses_->init_pair(nextPair_, look.foreground, look.background);
        pairs_[index] = nextPair_++;
    }
    return pairs_[index];
}

void TerminalCells::draw(int column, int row, const Cell& cell) {
    drawGlyph(column, row, glyphs_[cell.character], cell.attribute);
}

void TerminalCells::drawGlyph(int column, int row, char32_t glyph, std::uint8_t attribute) {
    const TerminalLook look = terminalLook(attribute, colours_);
    attr_t attributes = A_NORMAL;
    if (look.blink) {
        attributes |= A_BLINK;
    }
    if (look.bold) {
        attributes |= A_BOLD;
    }
    if (look.reverse) {
        attributes |= A_REVERSE;
    }
    wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t character;
    curses_->setcchar(&character, text, attributes, static_cast<short>(colourPair(look)), nullptr);
    // ncurses takes the row first and counts from 0.
    curses_->mvwadd_wch(*curses_->stdscr, row - 1, column - 1, &character);
}

void TerminalCells::refresh() {
    curses_->wrefresh(*curses_->stdscr);
}

}  // namespace kavren
