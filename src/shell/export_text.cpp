#include "shell/export_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "base/code_page_437.h"
#include "base/locale_text.h"
#include "compute/exact_total.h"
#include "number/parse_real.h"
#include "number/shortest_real_text.h"

namespace kavren {

namespace {

// The rows are written straight into one buffer: each number's text is appended from where
// it was written, each text appended (quoted or escaped where it must be) as it is read.

void appendNumber(std::string& out, Real value) {
    out += shortestText(value, ExponentDigits::Fewest).view();
}

void appendUtf8Text(std::string& out, std::string_view programText) {
    for (const char c : programText) {
        const char32_t glyph = glyphOf(static_cast<std::uint8_t>(c));
        if (glyph < 0x80) {
            out += static_cast<char>(glyph);
        } else {
            appendUtf8(out, glyph);
        }
    }
}

// One CSV field, quoted when it must be.
void appendCsvField(std::string& out, std::string_view text) {
    // One pass over the text (find_first_of with a set looks for each of its bytes in turn).
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return c == ',' || c == '"' || c == '\r' || c == '\n';
    });
    if (plain) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void appendRowNumber(std::string& out, std::size_t row) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, row);
    out.append(digits, written.ptr);
}

// The estimates as CSV fields, each after a comma.
void appendCsvEstimates(std::string& out, Real mean, Real sd, const Fractiles& fractiles) {
    out += ',';
    appendNumber(out, mean);
    out += ',';
    appendNumber(out, sd);
    for (const Real f : fractiles) {
        out += ',';
        appendNumber(out, f);
    }
}

void appendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendJsonEstimates(std::string& out, Real mean, Real sd, const Fractiles& fractiles) {
    out += "\"mean\": ";
    appendNumber(out, mean);
    out += ", \"sd\": ";
    appendNumber(out, sd);
    for (int i = 0; i < FractileCount; ++i) {
        out += ", \"";
        out += FractileNames[i];
        out += "\": ";
        appendNumber(out, fractiles[i]);
    }
}

// Whether a number text, written as it stands, is a JSON number that a reader takes back as
// that same text: JSON's own form (no sign "+", no leading zeros), and no "-0", an integer a
// reader keeps only as its value.
bool jsonKeepsNumberText(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i - start;
    };
    const std::size_t integral = digits();
    if (integral == 0 || (integral > 1 && text[i - integral] == '0')) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0) {
            return false;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        i += i < text.size() && (text[i] == '+' || text[i] == '-') ? 1 : 0;
        if (digits() == 0) {
            return false;
        }
    }
    return i == text.size() && text != "-0";
}

// A number of the data file as a JSON member: its text as typed where JSON keeps it, else
// the value, and then the text beside it as the string member "NAME_text"; with no text,
// the value alone.
void appendJsonNumberMember(std::string& out, std::string_view name, const std::string& text,
                            Real value) {
    out += '"';
    out += name;
    out += "\": ";
    if (!text.empty() && jsonKeepsNumberText(text)) {
        out += text;
        return;
    }
    appendNumber(out, value);
    if (!text.empty()) {
        out += ", \"";
        out += name;
        out += "_text\": ";
        appendJsonString(out, text);
    }
}

// A total's estimates as a JSON object, or null.
void appendJsonTotal(std::string& out, const std::optional<AggregateEstimate>& total) {
    if (!total) {
        out += "null";
        return;
    }
    out += '{';
    appendJsonEstimates(out, total->mean, total->standardDeviation, total->fractiles);
    out += '}';
}

}  // namespace

std::string utf8Text(std::string_view programText) {
    std::string text;
    appendUtf8Text(text, programText);
    return text;
}

std::string jsonString(const std::string& utf8) {
    std::string text;
    appendJsonString(text, utf8);
    return text;
}

std::string exportedNumber(Real value) {
    return std::string(shortestText(value, ExponentDigits::Fewest).view());
}

EnteredTexts enteredTextsOf(const Assessment& assessment, const ComputedRun& run) {
    // The text where it is a number the conversion reads as the run's value.
    const auto entered = [](std::string_view text, Real value) {
        const ParsedReal parsed = parseReal(text);
        return parsed.ok && parsed.value == value ? std::string(text) : exportedNumber(value);
    };
    EnteredTexts texts;
    texts.dependency = entered(assessment.dependency.view(), run.summary.fileDependency);
    std::size_t k = 0;
    for (const auto& component : assessment.components) {
        if (!component || k == run.table.size()) {
            continue;
        }
        const ComponentEstimate& estimate = run.table[k++];
        texts.values.push_back({entered(component->minimum.view(), estimate.minimum),
                                entered(component->mode.view(), estimate.mode),
                                entered(component->maximum.view(), estimate.maximum)});
    }
    return texts;
}

std::string exportCsv(const ComputedRun& run, const EnteredTexts& entered) {
    const RunSummary& summary = run.summary;
    std::string csv = "row,name,min,mode,max,mean,sd";
    for (const char* name : FractileNames) {
        csv += ',';
        csv += name;
    }
    csv += ",project,assessment,units,dependency,dependency_used\r\n";
    // The header's texts end every row: written once, with the comma before each.
    std::string header;
    std::string text;
    for (const std::string_view programText :
         {summary.projectName, summary.assessmentName, summary.units}) {
        text.clear();
        appendUtf8Text(text, programText);
        header += ',';
        appendCsvField(header, text);
    }
    header += ',';
    if (entered.dependency.empty()) {
        appendNumber(header, summary.fileDependency);
    } else {
        appendCsvField(header, entered.dependency);
    }
    header += ',';
    appendNumber(header, summary.dependency);
    header += "\r\n";
    csv.reserve(csv.size() + (run.table.size() + 2) * (header.size() + 200));
    for (std::size_t k = 0; k < run.table.size(); ++k) {
        const ComponentEstimate& c = run.table[k];
        appendRowNumber(csv, k + 1);
        csv += ',';
        text.clear();
        appendUtf8Text(text, c.name);
        appendCsvField(csv, text);
        if (k < entered.values.size()) {
            for (const std::string& value : entered.values[k]) {
                csv += ',';
                appendCsvField(csv, value);
            }
        } else {
            for (const Real value : {c.minimum, c.mode, c.maximum}) {
                csv += ',';
                appendNumber(csv, value);
            }
        }
        appendCsvEstimates(csv, c.mean, c.standardDeviation, c.fractiles);
        csv += header;
    }
    // The total in the report's model and in the exact one, with no numbers where there is
    // none: the header texts stand on them anyway.
    const std::optional<AggregateEstimate> exact =
        run.aggregate ? std::optional(exactAggregateOf(run)) : std::nullopt;
    const std::pair<const char*, const std::optional<AggregateEstimate>*> totals[] = {
        {"total", &run.aggregate}, {"total exact", &exact}};
    for (const auto& [kind, total] : totals) {
        csv += kind;
        csv += ",Total,,,";
        if (*total) {
            appendCsvEstimates(csv, (*total)->mean, (*total)->standardDeviation,
                               (*total)->fractiles);
        } else {
            csv.append(2 + FractileCount, ',');
        }
        csv += header;
    }
    return csv;
}

std::string exportJson(const ComputedRun& run, const EnteredTexts& entered) {
    const RunSummary& summary = run.summary;
    std::string json;
    std::string text;
    const auto appendProgramString = [&json, &text](std::string_view programText) {
        text.clear();
        appendUtf8Text(text, programText);
        appendJsonString(json, text);
    };
    json += "{\"project\": ";
    appendProgramString(summary.projectName);
    json += ",\n \"assessment\": ";
    appendProgramString(summary.assessmentName);
    json += ",\n \"units\": ";
    appendProgramString(summary.units);
    json += ",\n ";
    appendJsonNumberMember(json, "dependency", entered.dependency, summary.fileDependency);
    json += ",\n \"dependency_used\": ";
    appendNumber(json, summary.dependency);
    json += ",\n \"components\": [";
    json.reserve(json.size() + (run.table.size() + 2) * 300);
    static const std::array<std::string, 3> noTexts;
    for (std::size_t k = 0; k < run.table.size(); ++k) {
        const ComponentEstimate& c = run.table[k];
        const std::array<std::string, 3>& texts =
            k < entered.values.size() ? entered.values[k] : noTexts;
        json += k == 0 ? "\n  {\"row\": " : ",\n  {\"row\": ";
        appendRowNumber(json, k + 1);
        json += ", \"name\": ";
        appendProgramString(c.name);
        json += ", ";
        appendJsonNumberMember(json, "min", texts[0], c.minimum);
        json += ", ";
        appendJsonNumberMember(json, "mode", texts[1], c.mode);
        json += ", ";
        appendJsonNumberMember(json, "max", texts[2], c.maximum);
        json += ", ";
        appendJsonEstimates(json, c.mean, c.standardDeviation, c.fractiles);
        json += '}';
    }
    const std::optional<AggregateEstimate> exact =
        run.aggregate ? std::optional(exactAggregateOf(run)) : std::nullopt;
    json += "],\n \"total\": ";
    appendJsonTotal(json, run.aggregate);
    json += ",\n \"total_exact\": ";
    appendJsonTotal(json, exact);
    json += "}\n";
    return json;
}

}  // namespace kavren
