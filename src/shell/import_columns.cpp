/*
 * Works out which column of a CSV table holds what. findColumns sorts the cells of each early
 * record into kinds by their header words, and the first record that names all four value columns
 * becomes the header. That record is then checked for kinds named twice, and the positions go into
 * a TableColumns. When no record qualifies, withoutHeader either accepts the first record as data
 * in the default column order or explains what was seen. Faults come without columns, while notes
 * only tell the reader what is passed over.
 */
#include "shell/import_columns.h"

#include <algorithm>
#include <string_view>

#include "base/blank_trim.h"
#include "base/upper_case.h"
#include "shell/import_cells.h"

namespace kavren {

namespace {

// What a header cell can name.
enum class Kind {
    // The order matters: the first four kinds match TableColumns::Value, and each kind up to
    // Dependency is an index into KindNames and KindColumns.
    Name,
    Min,
    Mode,
    Max,
    Row,
    Project,
    Assessment,
    Units,
    Dependency,
    Computed,  // a number an export computed: read by nobody
    // A blank cell is of this kind too, but findColumns leaves it out of its note.
    Other,
};
// Must equal the number of kinds before Computed; the kinds from there on have no place in
// KindColumns.
constexpr int KindsRead = 9;  // Name to Dependency

// A spelling must be in the form headerWord gives, lower case without blanks, points, hyphens or
// underscores, or no cell can match it.
struct Word {
    const char* word;
    Kind kind;
};
// clang-format off
constexpr Word Words[] = {
    {"name", Kind::Name}, {"item", Kind::Name}, {"component", Kind::Name},
    {"componentname", Kind::Name}, {"description", Kind::Name},
    {"min", Kind::Min}, {"minimum", Kind::Min}, {"low", Kind::Min}, {"optimistic", Kind::Min},
    {"best", Kind::Min}, {"bestcase", Kind::Min},
    {"mode", Kind::Mode}, {"mostlikely", Kind::Mode}, {"likely", Kind::Mode}, {"ml", Kind::Mode},
    {"base", Kind::Mode}, {"basecase", Kind::Mode},
    {"max", Kind::Max}, {"maximum", Kind::Max}, {"high", Kind::Max}, {"pessimistic", Kind::Max},
    {"worst", Kind::Max}, {"worstcase", Kind::Max},
    {"row", Kind::Row}, {"project", Kind::Project}, {"assessment", Kind::Assessment},
    {"units", Kind::Units}, {"dependency", Kind::Dependency},
    {"mean", Kind::Computed}, {"sd", Kind::Computed}, {"dependencyused", Kind::Computed},
    {"f100", Kind::Computed}, {"f95", Kind::Computed}, {"f75", Kind::Computed},
    {"f50", Kind::Computed}, {"f25", Kind::Computed}, {"f5", Kind::Computed},
    {"f0", Kind::Computed},
};
// Indexed by Kind, in the same order.
constexpr const char* KindNames[KindsRead] = {
    "the name", "Min.", "Mode", "Max.", "row", "project", "assessment", "units", "dependency"};
// clang-format on

constexpr const char* ColumnsNeeded =
    "the columns needed: the name (Name, Item, Component or Description), Min. (Min, Minimum, "
    "Low, Optimistic or Best), Mode (Mode, Most likely, Likely, ML or Base) and Max. (Max, "
    "Maximum, High, Pessimistic or Worst), in any order and case";
constexpr std::size_t RowsShown = 3;
// The limit for the record's own text; the "..." of a cut one comes on top.
constexpr std::size_t RowShownLength = 60;

// The whole word must match: "Min value" becomes "minvalue", which is in no entry, and so is
// Other.
Kind kindOf(std::string_view cell) {
    const std::string word = headerWord(cell);
    for (const Word& w : Words) {
        if (word == w.word) {
            return w.kind;
        }
    }
    return Kind::Other;
}

// The columns of each kind in a record: the positions that name it.
using KindColumns = std::array<std::vector<int>, KindsRead>;

// Keeps every position of a kind, from left to right, so that findColumns can tell a column named
// twice. Computed and Other cells are dropped.
KindColumns columnsOf(const CsvRecord& record) {
    KindColumns columns;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const Kind kind = kindOf(record.fields[i]);
        if (static_cast<int>(kind) < KindsRead) {
            columns[static_cast<int>(kind)].push_back(static_cast<int>(i));
        }
    }
    return columns;
}

// The first four kinds, Name to Max; the export's own columns are optional.
bool namesTheValues(const KindColumns& columns) {
    return std::all_of(columns.begin(), columns.begin() + 4,
                       [](const std::vector<int>& at) { return !at.empty(); });
}

// `at` counts from 0, the text from 1.
std::string quotedCell(const CsvRecord& record, int at) {
    return "column " + std::to_string(at + 1) + " ('" + record.fields[at] + "')";
}

// A record as it reads, its fields joined by the separator, cut to a line's worth.
std::string recordText(const CsvRecord& record, char separator) {
    std::string text;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        text += (i > 0 ? std::string(1, separator) : std::string()) + record.fields[i];
    }
    return text.size() > RowShownLength ? text.substr(0, RowShownLength) + "..." : text;
}

// A list in words: "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

// Judges only the shape of the record: a name that isn't blank, then three numbers. Further fields
// are ignored, and values in the wrong order, such as 5, 3, 1, still make a component here.
bool isComponent(const CsvRecord& record, bool decimalComma) {
    if (record.fields.size() < 4 || trimBlanks(record.fields[0]).empty()) {
        return false;
    }
    std::string fault;
    // The message in `fault` is dropped, since only the yes or no counts.
    return std::all_of(record.fields.begin() + 1, record.fields.begin() + 4,
                       [&](const std::string& cell) {
                           return importedNumber(cell, decimalComma, "", fault).has_value();
                       });
}

// Needs a table with at least one record, as it looks at the front one.
ColumnsFound withoutHeader(const CsvTable& table, bool decimalComma) {
    ColumnsFound found;
    if (isComponent(table.records.front(), decimalComma)) {
        // The defaults say it all: columns 0 to 3 are the values, the export's columns are absent,
        // and firstRecord 0 makes the first record data.
        found.columns = TableColumns{};
        return found;
    }
    found.faults.push_back(
        {WholeTable, "no row of the first " + std::to_string(HeaderSearchRows) +
                         " names the columns, and the first row is no component (a "
                         "name and three numbers)"});
    found.faults.push_back({WholeTable, ColumnsNeeded});
    // Shows how the first records were understood, each on its own line, so the user can spot a
    // misspelt heading.
    for (std::size_t r = 0; r < std::min(RowsShown, table.records.size()); ++r) {
        const CsvRecord& record = table.records[r];
        std::string seen(1, '\'');
        seen += recordText(record, table.separator);
        seen += '\'';
        const KindColumns columns = columnsOf(record);
        std::vector<std::string> named, missing;
        for (int k = 0; k < 4; ++k) {
            (columns[k].empty() ? missing : named).push_back(KindNames[k]);
        }
        // `missing` has an entry here, because the records shown are among those searched and none
        // of them named all four. A record of Name, Min and Max reads "it names the name, Min. and
        // Max. but not Mode".
        if (!named.empty()) {
            seen += ": it names " + listed(named) + " but not " + listed(missing);
        }
        found.faults.push_back({record.line, seen});
    }
    return found;
}

}  // namespace

std::string headerWord(std::string_view cell) {
    std::string word;
    for (const char c : lowerCased(trimBlanks(cell))) {
        // trimBlanks took the blanks around the cell; this drops those between words as well.
        if (c != ' ' && c != '.' && c != '-' && c != '_') {
            word += c;
        }
    }
    return word;
}

ColumnsFound findColumns(const CsvTable& table, bool decimalComma) {
    const std::size_t searched = std::min(HeaderSearchRows, table.records.size());
    std::size_t header = 0;
    // Stops at the first match, so a later record that also names the four columns is read as
    // data.
    while (header < searched && !namesTheValues(columnsOf(table.records[header]))) {
        ++header;
    }
    if (header == searched) {
        return withoutHeader(table, decimalComma);
    }
    ColumnsFound found;
    const CsvRecord& record = table.records[header];
    const KindColumns columns = columnsOf(record);
    // Covers the export's columns as well as the four values. With "Min" in column 2 and "Low" in
    // column 4, the fault quotes both cells as naming Min.; a third such column would not be
    // mentioned.
    for (int k = 0; k < KindsRead; ++k) {
        if (columns[k].size() > 1) {
            found.faults.push_back({record.line, quotedCell(record, columns[k][0]) + " and " +
                                                     quotedCell(record, columns[k][1]) +
                                                     " both name " + KindNames[k]});
        }
    }
    // Returns with `columns` unset, since choosing one of two candidates would be a guess.
    if (!found.faults.empty()) {
        return found;
    }
    // The numbers are the records' lines in the file, not their positions in `records`, and a
    // single line gets the singular wording.
    if (header > 0) {
        const std::string first = std::to_string(table.records.front().line);
        const std::string last = std::to_string(table.records[header - 1].line);
        const std::string where = ", above the header row on line " + std::to_string(record.line);
        found.notes.push_back({WholeTable, first == last ? "line " + first + where + ", is not read"
                                                         : "lines " + first + " to " + last +
                                                               where + ", are not read"});
    }
    std::vector<std::string> others;
    for (const std::string& cell : record.fields) {
        // An export's computed columns are skipped silently, so a table that was exported brings
        // no note about them.
        if (kindOf(cell) == Kind::Other && !trimBlanks(cell).empty()) {
            others.push_back(cell);
        }
    }
    if (!others.empty()) {
        const bool one = others.size() == 1;
        found.notes.push_back({record.line, (one ? "the column " : "the columns ") +
                                                listed(others) +
                                                (one ? " is not read" : " are not read")});
    }
    TableColumns layout;
    // front() is there for each of the four: the search required them all, and duplicates have
    // already returned.
    for (int k = 0; k < TableColumns::ValueCount; ++k) {
        layout.values[k] = columns[k].front();
    }
    const auto at = [&](Kind kind) {
        const std::vector<int>& c = columns[static_cast<int>(kind)];
        return c.empty() ? -1 : c.front();
    };
    layout.row = at(Kind::Row);
    layout.project = at(Kind::Project);
    layout.assessment = at(Kind::Assessment);
    layout.units = at(Kind::Units);
    layout.dependency = at(Kind::Dependency);
    // The record after the header: a header at index 2 gives 3. It equals the number of records
    // when the header is the last one.
    layout.firstRecord = header + 1;
    found.columns = layout;
    return found;
}

}  // namespace kavren
