#pragma once

#include <array>
#include <cstdint>

namespace kavren {

// One character cell: a code page 437 byte and a PC colour attribute
// (bits 0-3 letter colour, 4-6 background, 7 blink).
struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The 80x25 text screen as the console keeps it.
struct Screen {
    static constexpr int Columns = 80;
    static constexpr int Rows = 25;
    std::array<Cell, Columns * Rows> cells{};
    int cursorColumn = 1;  // absolute, 1-based
    int cursorRow = 1;

    Cell& at(int column, int row) { return cells[(row - 1) * Columns + (column - 1)]; }
    const Cell& at(int column, int row) const { return cells[(row - 1) * Columns + (column - 1)]; }
    friend bool operator==(const Screen&, const Screen&) = default;
};

inline constexpr std::uint8_t attributeOf(int letter, int background, bool blink) {
    return static_cast<std::uint8_t>((blink ? 0x80 : 0) | ((background & 7) << 4) | (letter & 15));
}

}  // namespace kavren
