#pragma once

#include <string>

#include "console/console.h"

namespace kavren {

inline constexpr std::size_t MaxDataFileNameLength = 40;

// Draws the title screen with its empty input field.
void drawTitleScreen(Console& console);
// Reads the name in the input field: cut to 40 characters and upper-cased.
std::string readDataFileName(Console& console);

}  // namespace kavren
