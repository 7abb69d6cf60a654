#pragma once

#include <array>
#include <cstdint>

#include "base/locale_text.h"
#include "console/screen.h"
#include "terminal/terminal_look.h"

namespace kavren {

struct CursesLibrary;

// The text cells of the terminal that ncurses has taken: each cell drawn as its glyph in the
// colours and attributes that stand in for its PC attribute on this terminal. Drawing goes to
// ncurses' screen; refresh() sends it.
class TerminalCells {
  public:
    // The glyphs as `charset` writes them (their nearest ASCII forms where it has none, as
    // under LANG=C) and the colours as the terminal and NO_COLOR allow; starts ncurses'
    // colours where there are any. `curses` is the library that has taken the terminal; it
    // must outlive the cells.
    TerminalCells(const CursesLibrary& curses, const LocaleCharset& charset);

    // The library that draws them.
    const CursesLibrary& curses() const { return *curses_; }

    // Draws the cell at (column, row), both counted from 1.
    void draw(int column, int row, const Cell& cell);
    void drawGlyph(int column, int row, char32_t glyph, std::uint8_t attribute);
    // Sends what was drawn to the terminal.
    void refresh();

  private:
    int colourPair(const TerminalLook& look);

    const CursesLibrary* curses_;
    TerminalColours colours_ = TerminalColours::None;
    std::array<short, 128> pairs_{};
    short nextPair_ = 1;
    std::array<char32_t, 256> glyphs_{};  // what the terminal shows for each code
};

}  // namespace kavren
