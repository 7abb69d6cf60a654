#pragma once

#include <cstdint>
#include <string>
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

}  // namespace kavren::test
