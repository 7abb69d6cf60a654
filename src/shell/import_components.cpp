#include "shell/import_components.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/blank_trim.h"
#include "base/code_page_437.h"
#include "base/upper_case.h"
#include "data/entry_rules.h"
#include "number/number_text.h"

namespace kavren {

namespace {

enum Column { Name, Min, Mode, Max, ColumnCount };
constexpr std::array<const char*, ColumnCount> ColumnNames = {"name", "min", "mode", "max"};
constexpr std::array<const char*, ColumnCount> ShownNames = {"name", "Min.", "Mode", "Max."};
constexpr const char* NoComponent = "the table holds no component";

std::string lowerTrimmed(std::string_view text) {
    return lowerCased(trimBlanks(text));
}

// Where each of the four columns stands, and the "row" column of an export (or -1).
struct Layout {
    std::array<int, ColumnCount> at = {0, 1, 2, 3};
    int rowColumn = -1;
    bool header = false;
};

// The layout from the first record: a header when it names any of the four columns.
std::optional<Layout> findLayout(const CsvRecord& first, std::vector<ImportFault>& faults) {
    Layout layout;
    std::array<int, ColumnCount> found = {-1, -1, -1, -1};
    for (std::size_t i = 0; i < first.fields.size(); ++i) {
        const std::string name = lowerTrimmed(first.fields[i]);
        for (int c = 0; c < ColumnCount; ++c) {
            if (name == ColumnNames[c] && found[c] < 0) {
                found[c] = static_cast<int>(i);
            }
        }
        if (name == "row" && layout.rowColumn < 0) {
            layout.rowColumn = static_cast<int>(i);
        }
    }
    const auto named = std::count_if(found.begin(), found.end(), [](int at) { return at >= 0; });
    if (named == 0) {
        layout.rowColumn = -1;
        return layout;
    }
    if (named < ColumnCount) {
        std::string missing;
        for (int c = 0; c < ColumnCount; ++c) {
            if (found[c] < 0) {
                missing += std::string(missing.empty() ? "" : ", ") + ColumnNames[c];
            }
        }
        faults.push_back({first.line, "the header row names no column " + missing});
        return std::nullopt;
    }
    layout.at = found;
    layout.header = true;
    return layout;
}

// UTF-8 (or the locale's) text as the program's code page 437 text; the first character
// without a code is named in `bad`.
std::optional<std::string> programText(std::string_view text, const LocaleCharset& charset,
                                       std::string& bad) {
    std::string result;
    while (!text.empty()) {
        const DecodedCharacter decoded = charset.decode(text);
        if (decoded.status != DecodedCharacter::Status::Complete) {
            bad = "a byte that is no character of the encoding";
            return std::nullopt;
        }
        const std::optional<std::uint8_t> code = codeOfCharacter(decoded.character);
        if (!code) {
            const std::string_view character = text.substr(0, decoded.length);
            bad.assign(1, '\'').append(character).append("', which has no code page 437 form");
            return std::nullopt;
        }
        result.push_back(static_cast<char>(*code));
        text.remove_prefix(decoded.length);
    }
    return result;
}

// The length of a text in characters, when it is valid in `charset`.
std::size_t characterCount(std::string_view text, const LocaleCharset& charset) {
    std::size_t count = 0;
    while (!text.empty()) {
        const DecodedCharacter decoded = charset.decode(text);
        text.remove_prefix(std::max<std::size_t>(decoded.length, 1));
        ++count;
    }
    return count;
}

// A text of at most `limit` characters; a fault otherwise.
std::optional<std::string> checkedText(const std::string& given, std::size_t limit,
                                       const LocaleCharset& charset, const std::string& what,
                                       std::string& fault) {
    std::string bad;
    std::optional<std::string> text = programText(given, charset, bad);
    if (!text) {
        fault = what + " holds " + bad;
        return std::nullopt;
    }
    if (text->size() > limit) {
        fault = what + " has " + std::to_string(characterCount(given, charset)) +
                " characters; at most " + std::to_string(limit);
        return std::nullopt;
    }
    return text;
}

// A number field as the editor takes it: at most 10 characters, a legal number after the
// editor's tidying, at most 1.0e18 in size.
std::optional<NumberEntry> checkedNumber(std::string_view given, bool decimalComma,
                                         const std::string& what, std::string& fault) {
    std::string text(trimBlanks(given));
    if (decimalComma) {
        std::replace(text.begin(), text.end(), ',', '.');
    }
    if (text.size() > NumberTextLength) {
        fault = what + " '" + text + "' has more than 10 characters";
        return std::nullopt;
    }
    const NumberEntry entry = enterNumberText(text);
    if (!entry.legal) {
        fault = what + " '" + text + "' is not a number";
        return std::nullopt;
    }
    if (!withinSizeLimit(entry.value)) {
        fault = what + " '" + text + "' is too big: the limit is 1.0e18";
        return std::nullopt;
    }
    return entry;
}

// A text of several lines (a wrapped cell) as one: each line end as a blank.
std::string oneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            line += ' ';
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        } else {
            line += text[i];
        }
    }
    return line;
}

bool blank(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

void addFault(std::vector<ImportFault>& faults, int line, std::string what) {
    if (faults.size() < MaxImportFaults) {
        faults.push_back({line, std::move(what)});
    }
}

void importHeader(const ImportRequest& request, const LocaleCharset& charset,
                  Assessment& assessment, std::vector<ImportFault>& faults) {
    std::string fault;
    if (auto text =
            checkedText(request.projectName, ProjectNameLength, charset, "--project", fault)) {
        assessment.projectName = *text;
    } else {
        addFault(faults, OptionsLine, fault);
    }
    if (auto text = checkedText(request.assessmentName, AssessmentNameLength, charset,
                                "--assessment", fault)) {
        assessment.assessmentName = *text;
    } else {
        addFault(faults, OptionsLine, fault);
    }
    if (auto text = checkedText(request.units, UnitsLength, charset, "--units", fault)) {
        assessment.units = *text;
    } else {
        addFault(faults, OptionsLine, fault);
    }
    if (auto entry = checkedNumber(request.dependency, false, "--dependency", fault)) {
        if (dependencyInRange(entry->text)) {
            assessment.dependency = entry->text;
        } else {
            addFault(faults, OptionsLine,
                     "--dependency '" + request.dependency + "' is not from 0 to 1");
        }
    } else {
        addFault(faults, OptionsLine, fault);
    }
}

}  // namespace

std::vector<ImportFault> importComponents(const CsvTable& table, const ImportRequest& request,
                                          const LocaleCharset& charset, Assessment& assessment) {
    clearAssessment(assessment);
    std::vector<ImportFault> faults;
    importHeader(request, charset, assessment, faults);
    if (table.unclosedQuoteLine != 0) {
        addFault(faults, table.unclosedQuoteLine, "a quote opened here is never closed");
        return faults;
    }
    if (!table.textAfterQuotes.empty()) {
        // What the quotes meant is unclear: the rows are not read on a guess.
        for (const CsvTextAfterQuote& text : table.textAfterQuotes) {
            addFault(faults, text.at.line,
                     "column " + std::to_string(text.at.column) + ": '" + text.character +
                         "' after the closing quote of a quoted field; only a separator or "
                         "the line's end may follow it");
        }
        return faults;
    }
    if (table.records.empty()) {
        addFault(faults, WholeTable, NoComponent);
        return faults;
    }
    const std::optional<Layout> layout = findLayout(table.records.front(), faults);
    if (!layout) {
        return faults;
    }
    const bool decimalComma = table.separator == ';';
    const LocaleCharset utf8 = LocaleCharset::utf8();
    std::size_t slot = 0;
    for (std::size_t r = layout->header ? 1 : 0; r < table.records.size(); ++r) {
        const CsvRecord& record = table.records[r];
        const auto field = [&](int at) {
            return at >= 0 && static_cast<std::size_t>(at) < record.fields.size()
                       ? record.fields[at]
                       : std::string();
        };
        if (blank(record) ||
            (layout->rowColumn >= 0 && lowerTrimmed(field(layout->rowColumn)) == "total")) {
            continue;
        }
        if (slot == MaxComponents) {
            addFault(faults, record.line,
                     "more than " + std::to_string(MaxComponents) + " components");
            break;
        }
        const std::size_t needed =
            static_cast<std::size_t>(*std::max_element(layout->at.begin(), layout->at.end()) + 1);
        if (record.fields.size() < needed) {
            addFault(faults, record.line,
                     "the row has " + std::to_string(record.fields.size()) + " fields; " +
                         std::to_string(needed) + " are needed");
            ++slot;
            continue;
        }
        auto component = std::make_unique<Component>();
        bool good = true;
        std::string fault;
        const std::string name(trimBlanks(oneLine(field(layout->at[Name]))));
        if (name.empty()) {
            addFault(faults, record.line, "the component has no name");
            good = false;
        } else if (auto text = checkedText(name, ComponentNameLength, utf8, "the name", fault)) {
            component->name = *text;
        } else {
            addFault(faults, record.line, fault);
            good = false;
        }
        NumberText* const values[] = {&component->minimum, &component->mode, &component->maximum};
        for (int c = Min; c <= Max; ++c) {
            if (auto entry =
                    checkedNumber(field(layout->at[c]), decimalComma, ShownNames[c], fault)) {
                *values[c - Min] = entry->text;
            } else {
                addFault(faults, record.line, fault);
                good = false;
            }
        }
        if (good && !parametersInOrder(component->minimum.view(), component->mode.view(),
                                       component->maximum.view())) {
            addFault(faults, record.line,
                     "Min. " + component->minimum.str() + ", Mode " + component->mode.str() +
                         ", Max. " + component->maximum.str() +
                         ": parameters can't decrease (Min. <= Mode <= Max.)");
        }
        assessment.components[slot++] = std::move(component);
    }
    if (slot == 0) {
        addFault(faults, WholeTable, NoComponent);
    }
    return faults;
}

}  // namespace kavren
