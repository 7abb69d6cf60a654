#include "shell/import_components.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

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

// What the quotes of a table leave unclear, gathered as its records are read: where they do,
// the rows are not read on a guess, and these are the table's only faults.
class QuoteFaults {
  public:
    void noteFrom(CsvReader& reader) {
        for (const CsvTextAfterQuote& text : reader.takeTextAfterQuotes()) {
            afterQuotes_.add(text.at.line, "column " + std::to_string(text.at.column) + ": '" +
                                               text.character +
                                               "' after the closing quote of a quoted field; "
                                               "only a separator or the line's end may follow it");
        }
    }
    // Whether there is any, with `unclosedLine` the line of a quote left open (else 0).
    bool any(int unclosedLine) const { return unclosedLine != 0 || !afterQuotes_.empty(); }
    FaultList take(int unclosedLine) {
        if (unclosedLine == 0) {
            return std::move(afterQuotes_);
        }
        FaultList unclosed;
        unclosed.add(unclosedLine, "a quote opened here is never closed");
        return unclosed;
    }

  private:
    FaultList afterQuotes_;
};

// Whether a record holds anything at all.
bool holdsAnything(const CsvRecord& record) {
    return !std::all_of(record.fields.begin(), record.fields.end(),
                        [](const std::string& f) { return blank(f); });
}

// The header texts of the table's own columns, from `first`, its first row after the header
// that holds anything; none without such a row.
TableHeaderTexts tableHeaderTexts(const CsvRecord* first, const TableColumns& columns) {
    TableHeaderTexts header;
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

// The rows of the table after the header into `assessment`, a row at a time, with the rows
// passed over said in the notes.
class RowImport {
  public:
    RowImport(const TableColumns& columns, const ImportRequest& request, bool decimalComma,
              Assessment& assessment, FaultList& faults)
        : columns_(columns),
          request_(request),
          decimalComma_(decimalComma),
          assessment_(assessment),
          faults_(faults) {}

    // Takes one row; false once a row beyond the last slot has come, after which no row
    // counts any more.
    bool take(const CsvRecord& record) {
        const bool valuesBlank =
            std::all_of(columns_.values.begin() + Value::Min, columns_.values.end(),
                        [&](int at) { return blank(cellOf(record, at)); });
        const std::string_view name = cellOf(record, columns_.values[Value::Name]);
        if ((valuesBlank && blank(name)) ||
            headerWord(cellOf(record, columns_.row)).starts_with("total")) {
            return true;  // a row of notes, or an export's total
        }
        if (valuesBlank) {
            headings_.emplace_back(record.line, std::string(trimBlanks(name)));
            return true;  // a heading
        }
        const std::optional<std::string> total = totalLabel(record, columns_);
        if (total && !request_.keepTotal) {
            totals_.emplace_back(record.line, *total);
            return true;
        }
        if (slot_ == MaxComponents) {
            faults_.add(record.line, "more than " + std::to_string(MaxComponents) + " components");
            return false;
        }
        const std::size_t needed = static_cast<std::size_t>(
            *std::max_element(columns_.values.begin(), columns_.values.end()) + 1);
        if (record.fields.size() < needed) {
            faults_.add(record.line, "the row has " + std::to_string(record.fields.size()) +
                                         " fields; " + std::to_string(needed) + " are needed");
            ++slot_;
            return true;
        }
        std::string nameText = nameOfCell(name);
        if (blank(nameText) && total) {
            nameText = *total;  // a total kept, named by the cell that says so
        }
        const ComponentPlace place{record.line, {}};
        assessment_.components[slot_++] =
            importedComponent(nameText,
                              {cellOf(record, columns_.values[Value::Min]),
                               cellOf(record, columns_.values[Value::Mode]),
                               cellOf(record, columns_.values[Value::Max])},
                              place, decimalComma_, faults_);
        return true;
    }

    // The notes on the rows passed over, and the fault of a table without a component.
    void finish(std::vector<ImportFault>& notes) {
        if (!headings_.empty()) {
            notes.push_back(
                {WholeTable, passedOver("", headings_, ", having no Min., Mode and Max.")});
        }
        if (!totals_.empty()) {
            notes.push_back(
                {WholeTable,
                 passedOver("total ", totals_,
                            totals_.size() == 1 ? " (--keep-total imports it as a component)"
                                                : " (--keep-total imports them as components)")});
        }
        if (slot_ == 0) {
            faults_.add(WholeTable, NoComponent);
        }
    }

  private:
    const TableColumns& columns_;
    const ImportRequest& request_;
    bool decimalComma_;
    Assessment& assessment_;
    FaultList& faults_;
    std::size_t slot_ = 0;
    std::vector<std::pair<int, std::string>> totals_, headings_;
};

}  // namespace

// The import of a table's records, each looked at once and no more of them read than needed:
// the first ones, where the header is looked for, are held; the others are taken as they
// come. Reading stops at the first row beyond the last slot; short of that it goes on to the
// end, where the quotes are known to be clear (or not) and the faults are counted.
ImportOutcome importComponents(CsvReader& reader, const ImportRequest& request,
                               const LocaleCharset& charset, Assessment& assessment) {
    const auto steps = [&](const HeaderTexts& options, FaultList& faults,
                           std::vector<ImportFault>& notes) {
        QuoteFaults quotes;
        FaultList tableFaults;
        CsvRecord read;
        const auto nextRecord = [&]() -> const CsvRecord* {
            const CsvRecord* record = reader.next(read) ? &read : nullptr;
            quotes.noteFrom(reader);
            return record;
        };
        CsvTable head;
        while (head.records.size() < HeaderSearchRows) {
            const CsvRecord* record = nextRecord();
            if (record == nullptr) {
                break;
            }
            head.records.push_back(*record);
        }
        head.separator = reader.separator();
        const bool decimalComma = head.separator == ';';
        bool stopped = false;
        if (head.records.empty()) {
            tableFaults.add(WholeTable, NoComponent);
        } else {
            ColumnsFound found = findColumns(head, decimalComma);
            notes = std::move(found.notes);
            for (ImportFault& fault : found.faults) {
                tableFaults.add(fault.line, std::move(fault.what));
            }
            if (found.columns) {
                const TableColumns& columns = *found.columns;
                RowImport rows(columns, request, decimalComma, assessment, tableFaults);
                bool headerSet = false;
                // The header from the first row that holds anything, before that row's faults.
                const auto take = [&](const CsvRecord& record) {
                    if (!headerSet && holdsAnything(record)) {
                        setImportedHeader(request, options, tableHeaderTexts(&record, columns),
                                          decimalComma, assessment, tableFaults);
                        headerSet = true;
                    }
                    return rows.take(record);
                };
                for (std::size_t r = columns.firstRecord; r < head.records.size() && !stopped;
                     ++r) {
                    stopped = !take(head.records[r]);
                }
                while (!stopped) {
                    const CsvRecord* record = nextRecord();
                    if (record == nullptr) {
                        break;
                    }
                    stopped = !take(*record);
                }
                if (!headerSet) {
                    setImportedHeader(request, options, tableHeaderTexts(nullptr, columns),
                                      decimalComma, assessment, tableFaults);
                }
                rows.finish(notes);
            }
        }
        // Short of a stop, the quotes are judged over the whole table.
        while (!stopped && nextRecord() != nullptr) {
        }
        const int unclosedLine = stopped ? 0 : reader.unclosedQuoteLine();
        if (quotes.any(unclosedLine)) {
            clearAssessment(assessment);
            notes.clear();
            faults.addAll(quotes.take(unclosedLine));
        } else {
            faults.addAll(std::move(tableFaults));
        }
    };
    return importWith(request, charset, assessment, steps);
}

}  // namespace kavren
