#pragma once

#include <string>
#include <vector>

#include "base/locale_text.h"
#include "data/assessment.h"
#include "data/csv_table.h"
#include "shell/command_line.h"

namespace kavren {

// At most this many faults are reported for one file.
inline constexpr std::size_t MaxImportFaults = 20;

// The line of a fault of the command line's header texts, and of the table as a whole.
inline constexpr int OptionsLine = 0;
inline constexpr int WholeTable = -1;

// A fault of the table: the line it is on (OptionsLine, WholeTable or a line of the file)
// and what is wrong.
struct ImportFault {
    int line = 0;
    std::string what;
};

// The components of a CSV table, each row held to the editor's rules, into `assessment`
// (slots 1 to n in the table's order), with the header texts of `request` (in `charset`,
// the locale's). The columns are found from a header row naming name, min, mode and max in
// any order and case (other columns are ignored, and a row whose "row" column says "total",
// as an export writes it, is passed over), else they are the first four. Texts are UTF-8;
// in a table separated by semicolons a decimal comma is read as a point; a line end inside
// a name is read as a blank. A table without a component (no row after the header, or no
// row at all) is a fault: importing it would leave a data file with nothing in it. Returns
// every fault (at most MaxImportFaults); with any, `assessment` is to be thrown away.
std::vector<ImportFault> importComponents(const CsvTable& table, const ImportRequest& request,
                                          const LocaleCharset& charset, Assessment& assessment);

}  // namespace kavren
