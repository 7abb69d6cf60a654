#include "shell/import_components.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/blank_trim.h"
#include "data/entry_rules.h"
#include "shell/import_cells.h"

namespace kavren {

namespace {

using Value = TableColumns::Value;
constexpr std::array<const char*, TableColumns::ValueCount> ShownNames = {"name", "Min.", "Mode",
                                                                          "Max."};
constexpr const char* NoComponent = "the table holds no component";
constexpr std::array<const char*, 4> TotalWords = {"total", "sum", "grandtotal", "subtotal"};

// The faults of a table: the first MaxImportFaults kept, the rest counted.
class FaultList {
  public:
    void add(int line, std::string what) {
        if (kept_.size() < MaxImportFaults) {
            kept_.push_back({line, std::move(what)});
        } else {
            ++more_;
        }
    }
    bool empty() const { return kept_.empty(); }
    std::vector<ImportFault> take() {
        if (more_ > 0) {
            kept_.push_back({WholeTable, "... and " + std::to_string(more_) +
                                             (more_ == 1 ? " more fault" : " more faults")});
        }
        return std::move(kept_);
    }

  private:
    std::vector<ImportFault> kept_;
    std::size_t more_ = 0;
};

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

// A header text from its option, in the locale's characters; none with a fault.
std::optional<std::string> optionText(const std::string& option, std::size_t limit,
                                      const char* optionName, const LocaleCharset& charset,
                                      FaultList& faults) {
    std::string fault;
    std::optional<std::string> text =
        importedText(option, limit, charset, TextSource::Option, optionName, fault);
    if (!text) {
        faults.add(OptionsLine, fault);
    }
    return text;
}

// A header text from the table's column of it, in its first row; empty without one.
std::optional<std::string> columnText(const CsvRecord* source, int column, std::size_t limit,
                                      const char* columnName, FaultList& faults) {
    if (source == nullptr || column < 0) {
        return std::string();
    }
    std::string fault;
    std::optional<std::string> text =
        importedText(cellOf(*source, column), limit, LocaleCharset::utf8(), TextSource::TableCell,
                     columnName, fault);
    if (!text) {
        faults.add(source->line, fault);
    }
    return text;
}

// The degree of dependency of the option or of the table's column: a number from 0 to 1.
std::optional<std::string> dependencyText(std::string_view given, int line, bool decimalComma,
                                          FaultList& faults) {
    const std::string what = line == OptionsLine ? "--dependency" : "the dependency";
    std::string fault;
    const std::optional<NumberEntry> entry = importedNumber(given, decimalComma, what, fault);
    if (!entry) {
        faults.add(line, fault);
        return std::nullopt;
    }
    if (!dependencyInRange(entry->text)) {
        faults.add(line, what + " '" + std::string(given) + "' is not from 0 to 1");
        return std::nullopt;
    }
    return entry->text;
}

// The component of a record, or none with its faults added.
std::unique_ptr<Component> importedComponent(const CsvRecord& record, const TableColumns& columns,
                                             const std::optional<std::string>& totalName,
                                             bool decimalComma, FaultList& faults) {
    auto component = std::make_unique<Component>();
    bool good = true;
    std::string fault;
    std::string name = nameOfCell(cellOf(record, columns.values[Value::Name]));
    if (blank(name) && totalName) {
        name = *totalName;
    }
    if (name.empty()) {
        faults.add(record.line, "the component has no name");
        good = false;
    } else if (auto text = importedText(name, ComponentNameLength, LocaleCharset::utf8(),
                                        TextSource::TableCell, "the name", fault)) {
        component->name = *text;
    } else {
        faults.add(record.line, fault);
        good = false;
    }
    NumberText* const values[] = {&component->minimum, &component->mode, &component->maximum};
    for (int c = Value::Min; c <= Value::Max; ++c) {
        if (auto entry = importedNumber(cellOf(record, columns.values[c]), decimalComma,
                                        ShownNames[c], fault)) {
            *values[c - Value::Min] = entry->text;
        } else {
            faults.add(record.line, fault);
            good = false;
        }
    }
    if (good && !parametersInOrder(component->minimum.view(), component->mode.view(),
                                   component->maximum.view())) {
        std::string given;
        for (int c = Value::Min; c <= Value::Max; ++c) {
            given += std::string(c > Value::Min ? ", " : "") + ShownNames[c] + " '" +
                     std::string(trimBlanks(cellOf(record, columns.values[c]))) + "'";
        }
        faults.add(record.line, given + ": parameters can't decrease (Min. <= Mode <= Max.)");
        good = false;
    }
    return good ? std::move(component) : nullptr;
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

// The header texts as given by the options or taken from the table; nothing where a text
// was refused.
struct HeaderTexts {
    std::optional<std::string> project, assessmentName, units, dependency;
};

// The header texts the options give, checked; the options need no table.
HeaderTexts optionTexts(const ImportRequest& request, const LocaleCharset& charset,
                        FaultList& faults) {
    HeaderTexts texts;
    if (request.projectName) {
        texts.project =
            optionText(*request.projectName, ProjectNameLength, "--project", charset, faults);
    }
    if (request.assessmentName) {
        texts.assessmentName = optionText(*request.assessmentName, AssessmentNameLength,
                                          "--assessment", charset, faults);
    }
    if (request.units) {
        texts.units = optionText(*request.units, UnitsLength, "--units", charset, faults);
    }
    if (request.dependency) {
        texts.dependency = dependencyText(*request.dependency, OptionsLine, false, faults);
    }
    return texts;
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

// The texts the options did not give, from the first row that holds anything.
void takeColumnTexts(const CsvTable& table, const TableColumns& columns,
                     const ImportRequest& request, bool decimalComma, FaultList& faults,
                     HeaderTexts& texts) {
    const CsvRecord* first = nullptr;
    for (std::size_t r = columns.firstRecord; r < table.records.size() && first == nullptr; ++r) {
        const std::vector<std::string>& fields = table.records[r].fields;
        if (!std::all_of(fields.begin(), fields.end(),
                         [](const std::string& f) { return blank(f); })) {
            first = &table.records[r];
        }
    }
    if (!request.projectName) {
        texts.project =
            columnText(first, columns.project, ProjectNameLength, "the project", faults);
    }
    if (!request.assessmentName) {
        texts.assessmentName =
            columnText(first, columns.assessment, AssessmentNameLength, "the assessment", faults);
    }
    if (!request.units) {
        texts.units = columnText(first, columns.units, UnitsLength, "the units", faults);
    }
    if (!request.dependency) {
        texts.dependency = first != nullptr && columns.dependency >= 0
                               ? dependencyText(cellOf(*first, columns.dependency), first->line,
                                                decimalComma, faults)
                               : std::optional<std::string>("0.0");
    }
}

// The rows of the table as components in the assessment's slots, in order, with the notes on
// the rows passed over; gives the count of slots used.
std::size_t importRows(const CsvTable& table, const TableColumns& columns,
                       const ImportRequest& request, bool decimalComma, FaultList& faults,
                       std::vector<ImportFault>& notes, Assessment& assessment) {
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
        assessment.components[slot++] =
            importedComponent(record, columns, total, decimalComma, faults);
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
    return slot;
}

}  // namespace

ImportOutcome importComponents(const CsvTable& table, const ImportRequest& request,
                               const LocaleCharset& charset, Assessment& assessment) {
    clearAssessment(assessment);
    ImportOutcome outcome;
    FaultList faults;
    const auto finish = [&] {
        outcome.faults = faults.take();
        return std::move(outcome);
    };
    HeaderTexts texts = optionTexts(request, charset, faults);
    if (!quotesClear(table, faults)) {
        return finish();
    }
    if (table.records.empty()) {
        faults.add(WholeTable, NoComponent);
        return finish();
    }
    const bool decimalComma = table.separator == ';';
    ColumnsFound found = findColumns(table, decimalComma);
    outcome.notes = std::move(found.notes);
    for (ImportFault& fault : found.faults) {
        faults.add(fault.line, std::move(fault.what));
    }
    if (!found.columns) {
        return finish();
    }
    const TableColumns& columns = *found.columns;
    takeColumnTexts(table, columns, request, decimalComma, faults, texts);
    assessment.projectName = texts.project.value_or("");
    assessment.assessmentName = texts.assessmentName.value_or("");
    assessment.units = texts.units.value_or("");
    assessment.dependency = texts.dependency.value_or("");
    if (importRows(table, columns, request, decimalComma, faults, outcome.notes, assessment) == 0) {
        faults.add(WholeTable, NoComponent);
    }
    return finish();
}

}  // namespace kavren
