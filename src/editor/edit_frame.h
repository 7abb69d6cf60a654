#pragma once

#include <string_view>

#include "console/console.h"

namespace kavren {

// The editing area: the window between the frame's rows, screen rows 3 to 23. Row r of
// the area is screen row r + 2; its last row is the message line.
inline constexpr int EditingAreaTop = 3;
inline constexpr int EditingAreaBottom = 23;
inline constexpr int EditingAreaRows = EditingAreaBottom - EditingAreaTop + 1;
inline constexpr int MessageLineRow = EditingAreaRows;  // in the area's coordinates

// Clears the screen above row 25 in the current colours, draws the highlighted title row
// (row 1, naming the data file) and controls row (row 24), and sets the window to the
// editing area. Emphasis is off afterwards.
void drawEditFrame(Console& console, std::string_view dataFileName);

}  // namespace kavren
