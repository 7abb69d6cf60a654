#pragma once

#include <array>
#include <string>
#include <string_view>

#include "compute/computed_run.h"
#include "data/assessment.h"

namespace kavren {

// The program's text (code page 437) in UTF-8, each byte as the Unicode form of its glyph.
std::string utf8Text(std::string_view programText);

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& utf8);

// The number texts a data file holds as they were typed: its degree of dependency and each
// component's Min., Mode and Max.
struct EnteredTexts {
    std::string dependency;
    std::vector<std::array<std::string, 3>> values;
};

// The texts of `assessment` (the data file as loaded) for the run computed from it, each
// where it reads as the value the run computed (a text the run read otherwise, or a file
// changed in between, gives the computed value's text instead).
EnteredTexts enteredTextsOf(const Assessment& assessment, const ComputedRun& run);

// A computed number as the exports write it: the shortest text that reads back as the real,
// its exponent without leading zeros ("0.1", "1162091", "1e+18", "-1.2345e-5").
std::string exportedNumber(Real value);

// The computed run as CSV (RFC 4180): a header row, then one row for each component in file
// order and one for the total (its `row` field "total", its Min., Mode and Max. empty, its
// numbers empty too without components), fields separated by commas and quoted where they
// hold a comma, a quote or a line end, every row ended by CR LF. The columns:
//     row,name,min,mode,max,mean,sd,F100,F95,F75,F50,F25,F5,F0,project,assessment,units,
//     dependency,dependency_used
// Min., Mode, Max. and the dependency are the data file's own texts (`entered`, where it has
// them), every other number exportedNumber's text; dependency_used is the degree the total
// was computed with. Texts are UTF-8, each byte of the program's text as its glyph.
std::string exportCsv(const ComputedRun& run, const EnteredTexts& entered);

// The computed run as one JSON object:
//     {"project": ..., "assessment": ..., "units": ..., "dependency": ...,
//      "dependency_used": ...,
//      "components": [{"row": 1, "name": ..., "min": ..., "mode": ..., "max": ...,
//                      "mean": ..., "sd": ..., "F100": ..., ..., "F0": ...}, ...],
//      "total": {"mean": ..., "sd": ..., "F100": ..., ..., "F0": ...} or null}
// with the texts as exportCsv writes them, every number a JSON number, ended by a line feed.
// min, mode, max and dependency are the data file's own texts (`entered`, where it has them)
// where JSON's form of a number takes them as they stand; where it does not ("+2", "007"),
// they are the value's exportedNumber text, and the data file's text follows as a string
// member of the same name with "_text" ("max_text": "+2"), so that --import reads the export
// back to the same data file. Every other number is exportedNumber's text.
std::string exportJson(const ComputedRun& run, const EnteredTexts& entered);

}  // namespace kavren
