#pragma once

#include <string>

#include "compute/spread_drivers.h"
#include "console/console.h"

namespace kavren {

// What the share of a driver is, said under the heading of its screen and its picture.
inline constexpr const char* SpreadShareMeaning =
    "Share: share of the spread (variance at d = 0, S.D. at d = 1)";

// The text screen of what drives the total's spread: a heading with the assessment's name
// and the meaning of the share, then one line for each shown driver (its row, name, share in per
// cent, standard deviation and a bar of block characters in proportion to the largest share), the
// rest summed on one line, and the prompt. Everything is written; nothing is waited for.
void drawDriversScreen(Console& console, const std::string& assessmentName,
                       const DriverSummary& drivers);

// The share as shown: per cent with one decimal, six characters ("100.0%", " 12.5%").
std::string shareText(double share);

// A bar of `cells` at most for `fraction` (0 to 1) of it, in half cells: full blocks, and a
// left half block for an odd half.
std::string driverBar(double fraction, int cells);

}  // namespace kavren
