#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/csv_table.h"
#include "shell/import_faults.h"

namespace kavren {

// The columns the import reads, as they stand in a table (-1 where a column is absent).
struct TableColumns {
    enum Value { Name, Min, Mode, Max, ValueCount };
    std::array<int, ValueCount> values = {0, 1, 2, 3};
    // An export's own columns: its rows' numbers (or "total"), and the header texts.
    int row = -1;
    int project = -1;
    int assessment = -1;
    int units = -1;
    int dependency = -1;
    std::size_t firstRecord = 0;  // the record after the header row, or 0 without one
};

// The columns, or why there are none, and what the reader is told about the table.
struct ColumnsFound {
    std::optional<TableColumns> columns;
    std::vector<ImportFault> faults;
    std::vector<ImportFault> notes;
};

// The rows within which the header row is looked for.
inline constexpr std::size_t HeaderSearchRows = 10;

// The header row is the first of the first 10 records whose cells name the four columns,
// each cell compared case-blind without blanks and points: name (item, component,
// description), min (minimum, low, optimistic, best), mode (most likely, likely, ml, base)
// and max (maximum, high, pessimistic, worst), and the columns of an export (row, project,
// assessment, units, dependency are read; its computed numbers are passed over). A column
// named twice is a fault naming both. The records above the header, and the columns that
// are not read, are said once in `notes`. Without a header row, a first record that is a
// component (a name and three numbers, in a file of decimal commas with commas) is read as
// the first four columns; otherwise one fault names the columns needed, and more name the
// first records as they read.
ColumnsFound findColumns(const CsvTable& table, bool decimalComma);

// A header cell compared as the import compares it: lower case, without blanks, points,
// hyphens and underscores ("Most likely" is "mostlikely", "Min." is "min").
std::string headerWord(std::string_view cell);

}  // namespace kavren
