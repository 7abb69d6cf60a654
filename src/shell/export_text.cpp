#include "shell/export_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/code_page_437.h"
#include "base/locale_text.h"
#include "compute/exact_total.h"
#include "number/parse_real.h"
#include "number/shortest_real_text.h"

namespace kavren {

namespace {

std::string number(Real value) {
    return exportedNumber(value);
}

// One CSV field, quoted when it must be.
std::string csvField(const std::string& text) {
    // One pass over the text (find_first_of with a set looks for each of its bytes in turn).
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return c == ',' || c == '"' || c == '\r' || c == '\n';
    });
    if (plain) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

void appendCsvRow(std::string& csv, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            csv += ',';
        }
        csv += csvField(fields[i]);
    }
    csv += "\r\n";
}

void appendEstimates(std::vector<std::string>& fields, Real mean, Real sd,
                     const Fractiles& fractiles) {
    fields.push_back(number(mean));
    fields.push_back(number(sd));
    for (const Real f : fractiles) {
        fields.push_back(number(f));
    }
}

std::string jsonEstimates(Real mean, Real sd, const Fractiles& fractiles) {
    std::string text = "\"mean\": " + number(mean) + ", \"sd\": " + number(sd);
    for (int i = 0; i < FractileCount; ++i) {
        text += std::string(", \"") + FractileNames[i] + "\": " + number(fractiles[i]);
    }
    return text;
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
std::string jsonNumberMember(const char* name, const std::string& text, Real value) {
    if (!text.empty() && jsonKeepsNumberText(text)) {
        return std::string("\"") + name + "\": " + text;
    }
    std::string member = std::string("\"") + name + "\": " + number(value);
    if (!text.empty()) {
        member += std::string(", \"") + name + "_text\": " + jsonString(text);
    }
    return member;
}

// A total's estimates as a JSON object, or null.
std::string jsonTotal(const std::optional<AggregateEstimate>& total) {
    if (!total) {
        return "null";
    }
    std::string text = "{";
    text += jsonEstimates(total->mean, total->standardDeviation, total->fractiles);
    return text += '}';
}

}  // namespace

std::string utf8Text(std::string_view programText) {
    std::string text;
    for (const char c : programText) {
        appendUtf8(text, glyphOf(static_cast<std::uint8_t>(c)));
    }
    return text;
}

std::string jsonString(const std::string& utf8) {
    std::string text = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text + "\"";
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
    std::string csv;
    std::vector<std::string> fields = {"row", "name", "min", "mode", "max", "mean", "sd"};
    fields.insert(fields.end(), FractileNames.begin(), FractileNames.end());
    for (const char* column : {"project", "assessment", "units", "dependency", "dependency_used"}) {
        fields.emplace_back(column);
    }
    appendCsvRow(csv, fields);
    const std::vector<std::string> header = {
        utf8Text(summary.projectName), utf8Text(summary.assessmentName), utf8Text(summary.units),
        entered.dependency.empty() ? number(summary.fileDependency) : entered.dependency,
        number(summary.dependency)};
    for (std::size_t k = 0; k < run.table.size(); ++k) {
        const ComponentEstimate& c = run.table[k];
        fields = {std::to_string(k + 1), utf8Text(c.name)};
        if (k < entered.values.size()) {
            fields.insert(fields.end(), entered.values[k].begin(), entered.values[k].end());
        } else {
            fields.insert(fields.end(), {number(c.minimum), number(c.mode), number(c.maximum)});
        }
        appendEstimates(fields, c.mean, c.standardDeviation, c.fractiles);
        fields.insert(fields.end(), header.begin(), header.end());
        appendCsvRow(csv, fields);
    }
    // The total in the report's model and in the exact one, with no numbers where there is
    // none: the header texts stand on them anyway.
    const std::optional<AggregateEstimate> exact =
        run.aggregate ? std::optional(exactAggregateOf(run)) : std::nullopt;
    const std::pair<const char*, const std::optional<AggregateEstimate>*> totals[] = {
        {"total", &run.aggregate}, {"total exact", &exact}};
    for (const auto& [kind, total] : totals) {
        fields = {kind, "Total", "", "", ""};
        if (*total) {
            appendEstimates(fields, (*total)->mean, (*total)->standardDeviation,
                            (*total)->fractiles);
        } else {
            fields.resize(fields.size() + 2 + FractileCount);
        }
        fields.insert(fields.end(), header.begin(), header.end());
        appendCsvRow(csv, fields);
    }
    return csv;
}

std::string exportJson(const ComputedRun& run, const EnteredTexts& entered) {
    const RunSummary& summary = run.summary;
    std::string json = "{\"project\": " + jsonString(utf8Text(summary.projectName)) +
                       ",\n \"assessment\": " + jsonString(utf8Text(summary.assessmentName)) +
                       ",\n \"units\": " + jsonString(utf8Text(summary.units)) + ",\n " +
                       jsonNumberMember("dependency", entered.dependency, summary.fileDependency) +
                       ",\n \"dependency_used\": " + number(summary.dependency) +
                       ",\n \"components\": [";
    for (std::size_t k = 0; k < run.table.size(); ++k) {
        const ComponentEstimate& c = run.table[k];
        static const std::array<std::string, 3> noTexts;
        const std::array<std::string, 3>& texts =
            k < entered.values.size() ? entered.values[k] : noTexts;
        json += k == 0 ? "\n  " : ",\n  ";
        json += "{\"row\": " + std::to_string(k + 1) +
                ", \"name\": " + jsonString(utf8Text(c.name)) + ", " +
                jsonNumberMember("min", texts[0], c.minimum) + ", " +
                jsonNumberMember("mode", texts[1], c.mode) + ", " +
                jsonNumberMember("max", texts[2], c.maximum) + ", " +
                jsonEstimates(c.mean, c.standardDeviation, c.fractiles) + "}";
    }
    const std::optional<AggregateEstimate> exact =
        run.aggregate ? std::optional(exactAggregateOf(run)) : std::nullopt;
    json +=
        "],\n \"total\": " + jsonTotal(run.aggregate) + ",\n \"total_exact\": " + jsonTotal(exact);
    return json + "}\n";
}

}  // namespace kavren
