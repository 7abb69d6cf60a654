#pragma once

#include <string>
#include <string_view>

#include "compute/computed_run.h"

namespace kavren {

// The program's text (code page 437) in UTF-8, each byte as the Unicode form of its glyph.
std::string utf8Text(std::string_view programText);

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& utf8);

// The computed run as CSV (RFC 4180): a header row, then one row for each component in file
// order and one for the total (its `row` field "total", its Min., Mode and Max. empty),
// fields separated by commas and quoted where they hold a comma, a quote or a line end,
// every row ended by CR LF. The columns:
//     row,name,min,mode,max,mean,sd,F100,F95,F75,F50,F25,F5,F0,project,assessment,units,dependency
// Numbers are the shortest texts that read back as the computed reals; texts are UTF-8; the
// dependency is the data file's.
std::string exportCsv(const ComputedRun& run);

// The computed run as one JSON object:
//     {"project": ..., "assessment": ..., "units": ..., "dependency": ...,
//      "components": [{"row": 1, "name": ..., "min": ..., "mode": ..., "max": ...,
//                      "mean": ..., "sd": ..., "F100": ..., ..., "F0": ...}, ...],
//      "total": {"mean": ..., "sd": ..., "F100": ..., ..., "F0": ...} or null}
// with the numbers and texts as exportCsv writes them; ended by a line feed.
std::string exportJson(const ComputedRun& run);

}  // namespace kavren
