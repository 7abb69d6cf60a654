#pragma once

#include <string>

#include "compute/spread_drivers.h"
#include "shell/total_curve_picture.h"

namespace kavren {

// Both pictures of the total in one standalone SVG document: the S-curve above (what the
// graphics screen shows, with room for longer texts: the caption, the axes with titles,
// round values and a grid, the curve a vector line clipped to the frame, the fractiles and
// the mean named, none of the texts overlapping, the legend at the right) and the drivers
// below as bars with their names, shares and standard deviations. Texts are the program's
// code page 437 text, written as UTF-8 and escaped for XML; a viewBox lets the picture scale.
std::string plotSvg(const TotalPicture& picture, const DriverSummary& drivers);

// The program's text as XML character data: each code page 437 byte as its Unicode
// character in UTF-8, with &, <, > and " escaped.
std::string svgText(const std::string& programText);

}  // namespace kavren
