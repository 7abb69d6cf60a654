#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "data/assessment.h"

namespace kavren {

// The assessment's component slots: slot n of the user's view is element n - 1.
using ComponentTable = std::array<std::unique_ptr<Component>, MaxComponents>;

// A page shows this many consecutive rows, on every other line from FirstRowLine.
inline constexpr int RowsPerPage = 8;
inline constexpr int FirstRowLine = 5;
inline constexpr int LastPageStart = static_cast<int>(MaxComponents) - RowsPerPage + 1;  // 985

// The columns where a row's texts start: the name, Min., Mode and Max.
inline constexpr int NameColumn = 6;
inline constexpr int MinimumColumn = 44;
inline constexpr int ModeColumn = 56;
inline constexpr int MaximumColumn = 68;

// The line of the editing area that row `row` of the page starting at `pageStart` stands on.
constexpr int rowLineOf(int pageStart, int row) {
    return FirstRowLine + 2 * (row - pageStart);
}

// The component in slot `row` (1 to MaxComponents), or null for an empty slot or a row
// outside the table.
Component* componentAt(const ComponentTable& components, int row);

// Clears the editing area in the normal colours and writes the component pages' heading:
// the units, the column titles, and the graphics hint on the message line.
void showComponentHeading(Console& console, std::string_view units);

// Draws the eight rows of the page starting at `pageStart`: each row's frame over what the
// line showed before (nothing is cleared), then the stored texts of the rows that hold a
// component, in emphasis.
void listComponentPage(Console& console, const ComponentTable& components, int pageStart);

// At the cursor: the row number right-aligned in 3 columns and a blank in the normal
// colours, then the highlighted bands of the name, Min., Mode and Max. with the full blocks
// between them. Leaves emphasis on.
void showRowFrame(Console& console, int row);

}  // namespace kavren
