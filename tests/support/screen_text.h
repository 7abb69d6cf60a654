#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/screen.h"

namespace kavren::test {

// The bytes of a whole screen row (80 characters), screen coordinates.
std::string rowText(const Screen& screen, int row);
// `length` bytes of a row from `column` on.
std::string textAt(const Screen& screen, int column, int row, int length);
// The rows of a rectangle, top to bottom.
std::vector<std::string> rectangleText(const Screen& screen, int left, int top, int right,
                                       int bottom);
std::uint8_t attributeAt(const Screen& screen, int column, int row);
// Whether every cell of the rectangle has the attribute.
bool allAttributes(const Screen& screen, int left, int top, int right, int bottom,
                   std::uint8_t attribute);

// Rows `top` to `bottom` as a person sees them: each character as its UTF-8 glyph, blanks
// at the end of a row left out, rows joined by line ends. A page compares whole against
// written-out text:
//     EXPECT_EQ(screenText(screen, 1, 3), "  Editing file :  \u2588\u2588   DEMO.DAT\n\n...");
std::string screenText(const Screen& screen, int top = 1, int bottom = Screen::Rows);

// The colours of rows `top` to `bottom` as a picture, one letter per cell, rows joined by
// line ends: '.' normal text (bright white on black), '#' emphasis (black on light grey),
// '*' a blinking message (blinking black on light grey), '-' the start-up colours (light
// grey on black), '?' anything else.
std::string attributePicture(const Screen& screen, int top = 1, int bottom = Screen::Rows);

// A written-out picture for screenText or attributePicture: each row given with the number
// of times it repeats, top to bottom, joined by line ends.
//     rowsOf({{4, std::string(80, '-')}, {9, std::string(80, '#')}, ...})
std::string rowsOf(std::initializer_list<std::pair<int, std::string>> blocks);

}  // namespace kavren::test
