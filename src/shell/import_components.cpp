#include "shell/import_components.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/blank_trim.h"
#include "shell/import_assessment.h"
#include "shell/import_cells.h"

namespace kavren {

namespace {

using Value = TableColumns::Value;
constexpr const char* NoComponent = "the table holds no component";
constexpr std::array<const char*, 4> TotalWords = {"total", "sum", "grandtotal", "subtotal"};

// A cell of a record, empty where the record is short or the column absent.
std::string_view cellOf(const CsvRecord& record, int at) {
    return at >= 0 && static_cast<std::size_t>(at) < record.fields.size()
               ? std::string_view(record.fields[at])
               : std::string_view();
}

bool blank(std::string_view cell) {
    return trimBlanks(cell).empty();
}

bool isTotalWord(std::string_view cell) {
    const std::string word = headerWord(cell);
    return std::find(TotalWords.begin(), TotalWords.end(), word) != TotalWords.end();
}

// The cell that makes a record a total of the sheet: its name when that is a total's, or,
// where the name is empty, another cell that is; none otherwise. An export's rows are told
// apart by their row column alone: a number is a component whatever its name.
std::optional<std::string> totalLabel(const CsvRecord& record, const TableColumns& columns) {
    const std::string_view row = trimBlanks(cellOf(record, columns.row));
    if (!row.empty() &&
        std::all_of(row.begin(), row.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::string_view name = cellOf(record, columns.values[Value::Name]);
    if (!blank(name)) {
        return isTotalWord(name) ? std::optional<std::string>(trimBlanks(name)) : std::nullopt;
    }
    for (int i = 0; i < static_cast<int>(record.fields.size()); ++i) {
        const bool read =
            std::find(columns.values.begin(), columns.values.end(), i) != columns.values.end();
        if (!read && isTotalWord(record.fields[i])) {
            return std::string(trimBlanks(record.fields[i]));
        }
    }
    return std::nullopt;
}

// What the notes say of rows passed over: "the total rows on lines 3 ('Sum') and 9 ('Total')
// are not imported" and why; `rows` says what they are ("total ", or "").
std::string passedOver(const char* rows, const std::vector<std::pair<int, std::string>>& passed,
                       const char* why) {
    std::string lines;
    for (std::size_t i = 0; i < passed.size(); ++i) {
        lines += (i == 0                   ? ""
                  : i + 1 == passed.size() ? " and "
                                           : ", ") +
                 std::to_string(passed[i].first) + " ('" + passed[i].second + "')";
    }
    const bool one = passed.size() == 1;
    return std::string("the ") + rows + (one ? "row on line " : "rows on lines ") + lines +
           (one ? " is" : " are") + " not imported" + why;
}

// Whether the table's quotes leave no doubt where its fields are; the faults where they do.
bool quotesClear(const CsvTable& table, FaultList& faults) {
    if (table.unclosedQuoteLine != 0) {
        faults.add(table.unclosedQuoteLine, "a quote opened here is never closed");
        return false;
    }
    // What the quotes meant is unclear: the rows are not read on a guess.
    for (const CsvTextAfterQuote& text : table.textAfterQuotes) {
        faults.add(text.at.line, "column " + std::to_string(text.at.column) + ": '" +
                                     text.character +
                                     "' after the closing quote of a quoted field; only a "
                                     "separator or the line's end may follow it");
    }
    return table.textAfterQuotes.empty();
}

// The header texts of the table's own columns, from its first row that holds anything;
// none without such a row.
TableHeaderTexts tableHeaderTexts(const CsvTable& table, const TableColumns& columns) {
    TableHeaderTexts header;
    const CsvRecord* first = nullptr;
    for (std::size_t r = columns.firstRecord; r < table.records.size() && first == nullptr; ++r) {
        const std::vector<std::string>& fields = table.records[r].fields;
        if (!std::all_of(fields.begin(), fields.end(),
                         [](const std::string& f) { return blank(f); })) {
            first = &table.records[r];
        }
    }
    if (first == nullptr) {
        return header;
    }
    header.line = first->line;
    const int at[HeaderTextCount] = {columns.project, columns.assessment, columns.units,
                                     columns.dependency};
    for (int i = 0; i < HeaderTextCount; ++i) {
        if (at[i] >= 0) {
            header.texts[i] = cellOf(*first, at[i]);
        }
    }
    return header;
}

// The rows of the table from its first after the header into `assessment`, with the rows
// passed over said in `notes`.
void importRows(const CsvTable& table, const TableColumns& columns, const ImportRequest& request,
                Assessment& assessment, FaultList& faults, std::vector<ImportFault>& notes) {
    const bool decimalComma = table.separator == ';';
    std::size_t slot = 0;
    std::vector<std::pair<int, std::string>> totals, headings;
    for (std::size_t r = columns.firstRecord; r < table.records.size(); ++r) {
        const CsvRecord& record = table.records[r];
        const bool valuesBlank =
            std::all_of(columns.values.begin() + Value::Min, columns.values.end(),
                        [&](int at) { return blank(cellOf(record, at)); });
        const std::string_view name = cellOf(record, columns.values[Value::Name]);
        if ((valuesBlank && blank(name)) ||
            headerWord(cellOf(record, columns.row)).starts_with("total")) {
            continue;  // a row of notes, or an export's total
        }
        if (valuesBlank) {
            headings.emplace_back(record.line, std::string(trimBlanks(name)));
            continue;  // a heading
        }
        const std::optional<std::string> total = totalLabel(record, columns);
        if (total && !request.keepTotal) {
            totals.emplace_back(record.line, *total);
            continue;
        }
        if (slot == MaxComponents) {
            faults.add(record.line, "more than " + std::to_string(MaxComponents) + " components");
            break;
        }
        const std::size_t needed = static_cast<std::size_t>(
            *std::max_element(columns.values.begin(), columns.values.end()) + 1);
        if (record.fields.size() < needed) {
            faults.add(record.line, "the row has " + std::to_string(record.fields.size()) +
                                        " fields; " + std::to_string(needed) + " are needed");
            ++slot;
            continue;
        }
        std::string nameText = nameOfCell(name);
        if (blank(nameText) && total) {
            nameText = *total;  // a total kept, named by the cell that says so
        }
        const ComponentPlace place{record.line, {}};
        assessment.components[slot++] =
            importedComponent(nameText,
                              {cellOf(record, columns.values[Value::Min]),
                               cellOf(record, columns.values[Value::Mode]),
                               cellOf(record, columns.values[Value::Max])},
                              place, decimalComma, faults);
    }
    if (!headings.empty()) {
        notes.push_back({WholeTable, passedOver("", headings, ", having no Min., Mode and Max.")});
    }
    if (!totals.empty()) {
        notes.push_back(
            {WholeTable,
             passedOver("total ", totals,
                        totals.size() == 1 ? " (--keep-total imports it as a component)"
                                           : " (--keep-total imports them as components)")});
    }
    if (slot == 0) {
        faults.add(WholeTable, NoComponent);
    }
}

}  // namespace

ImportOutcome importComponents(const CsvTable& table, const ImportRequest& request,
                               const LocaleCharset& charset, Assessment& assessment) {
    const auto steps = [&](const HeaderTexts& options, FaultList& faults,
                           std::vector<ImportFault>& notes) {
        if (!quotesClear(table, faults)) {
            return;
        }
        if (table.records.empty()) {
            faults.add(WholeTable, NoComponent);
            return;
        }
        const bool decimalComma = table.separator == ';';
        ColumnsFound found = findColumns(table, decimalComma);
        notes = std::move(found.notes);
        for (ImportFault& fault : found.faults) {
            faults.add(fault.line, std::move(fault.what));
        }
        if (!found.columns) {
            return;
        }
        setImportedHeader(request, options, tableHeaderTexts(table, *found.columns), decimalComma,
                          assessment, faults);
        importRows(table, *found.columns, request, assessment, faults, notes);
    };
    return importWith(request, charset, assessment, steps);
}

}  // namespace kavren
