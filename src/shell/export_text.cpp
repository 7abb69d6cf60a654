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
#include "shell/export_buffer.h"

namespace kavren {

namespace {

// The rows are written straight into one buffer (ExportBuffer): each number's text where it
// goes, each text copied in (quoted or escaped where it must be) as it is read.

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
void appendCsvField(ExportBuffer& out, std::string_view text) {
    // One pass over the text (find_first_of with a set looks for each of its bytes in turn).
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return c == ',' || c == '"' || c == '\r' || c == '\n';
    });
    if (plain) {
        out.put(text);
        return;
    }
    out.put('"');
    for (const char c : text) {
        out.put(c);
        if (c == '"') {
            out.put('"');
        }
    }
    out.put('"');
}

void appendRowNumber(ExportBuffer& out, std::size_t row) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, row);
    out.put(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

// The estimates as CSV fields, each after a comma.
void appendCsvEstimates(ExportBuffer& out, Real mean, Real sd, const Fractiles& fractiles) {
    out.put(',');
    out.putNumber(mean);
    out.put(',');
    out.putNumber(sd);
    for (const Real f : fractiles) {
        out.put(',');
        out.putNumber(f);
    }
}

void appendJsonString(ExportBuffer& out, std::string_view utf8) {
    const auto escaped = [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    };
    out.put('"');
    // The run of characters that need no escape at once, then the rest one by one.
    const auto plainEnd = std::find_if(utf8.begin(), utf8.end(), escaped);
    out.put(utf8.substr(0, static_cast<std::size_t>(plainEnd - utf8.begin())));
    for (auto at = plainEnd; at != utf8.end(); ++at) {
        const char c = *at;
        if (c == '"' || c == '\\') {
            out.put('\\');
            out.put(c);
        } else if (escaped(c)) {
            char escape[8];
            const int length =
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out.put(std::string_view(escape, static_cast<std::size_t>(length)));
        } else {
            out.put(c);
        }
    }
    out.put('"');
}

// The fractiles' members as they stand before their values (', "F100": '), each in a block
// that ExportBuffer::putShort copies at once.
struct JsonMember {
    char bytes[ExportBuffer::ShortPieceRoom] = {};
    std::size_t length = 0;
};

constexpr std::array<JsonMember, FractileCount> JsonFractileMembers = [] {
    std::array<JsonMember, FractileCount> members{};
    for (std::size_t i = 0; i < members.size(); ++i) {
        JsonMember& member = members[i];
        const auto add = [&member](const char* text) {
            for (; *text != '\0'; ++text) {
                member.bytes[member.length++] = *text;
            }
        };
        add(", \"");
        add(FractileNames[i]);
        add("\": ");
    }
    return members;
}();

void appendJsonEstimates(ExportBuffer& out, Real mean, Real sd, const Fractiles& fractiles) {
    out.put("\"mean\": ");
    out.putNumber(mean);
    out.put(", \"sd\": ");
    out.putNumber(sd);
    for (int i = 0; i < FractileCount; ++i) {
        const JsonMember& member = JsonFractileMembers[static_cast<std::size_t>(i)];
        out.putShort(member.bytes, member.length);
        out.putNumber(fractiles[i]);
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
void appendJsonNumberMember(ExportBuffer& out, std::string_view name, const std::string& text,
                            Real value) {
    out.put('"');
    out.put(name);
    out.put("\": ");
    if (!text.empty() && jsonKeepsNumberText(text)) {
        out.put(text);
        return;
    }
    out.putNumber(value);
    if (!text.empty()) {
        out.put(", \"");
        out.put(name);
        out.put("_text\": ");
        appendJsonString(out, text);
    }
}

// A total's estimates as a JSON object, or null.
void appendJsonTotal(ExportBuffer& out, const std::optional<AggregateEstimate>& total) {
    if (!total) {
        out.put("null");
        return;
    }
    out.put('{');
    appendJsonEstimates(out, total->mean, total->standardDeviation, total->fractiles);
    out.put('}');
}

}  // namespace

std::string utf8Text(std::string_view programText) {
    std::string text;
    appendUtf8Text(text, programText);
    return text;
}

std::string jsonString(const std::string& utf8) {
    ExportBuffer text(utf8.size() + 2);
    appendJsonString(text, utf8);
    return text.take();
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
    // The header's texts end every row: written once, with the comma before each.
    ExportBuffer headerTexts(256);
    std::string text;
    for (const std::string_view programText :
         {summary.projectName, summary.assessmentName, summary.units}) {
        text.clear();
        appendUtf8Text(text, programText);
        headerTexts.put(',');
        appendCsvField(headerTexts, text);
    }
    headerTexts.put(',');
    if (entered.dependency.empty()) {
        headerTexts.putNumber(summary.fileDependency);
    } else {
        appendCsvField(headerTexts, entered.dependency);
    }
    headerTexts.put(',');
    headerTexts.putNumber(summary.dependency);
    headerTexts.put("\r\n");
    const std::string header = headerTexts.take();

    ExportBuffer csv((run.table.size() + 3) * (header.size() + 200));
    csv.put("row,name,min,mode,max,mean,sd");
    for (const char* name : FractileNames) {
        csv.put(',');
        csv.put(std::string_view(name));
    }
    csv.put(",project,assessment,units,dependency,dependency_used\r\n");
    for (std::size_t k = 0; k < run.table.size(); ++k) {
        const ComponentEstimate& c = run.table[k];
        appendRowNumber(csv, k + 1);
        csv.put(',');
        text.clear();
        appendUtf8Text(text, c.name.view());
        appendCsvField(csv, text);
        if (k < entered.values.size()) {
            for (const std::string& value : entered.values[k]) {
                csv.put(',');
                appendCsvField(csv, value);
            }
        } else {
            for (const Real value : {c.minimum, c.mode, c.maximum}) {
                csv.put(',');
                csv.putNumber(value);
            }
        }
        appendCsvEstimates(csv, c.mean, c.standardDeviation, c.fractiles);
        csv.put(header);
    }
    // The total in the report's model and in the exact one, with no numbers where there is
    // none: the header texts stand on them anyway.
    const std::optional<AggregateEstimate> exact =
        run.aggregate ? std::optional(exactAggregateOf(run)) : std::nullopt;
    const std::pair<std::string_view, const std::optional<AggregateEstimate>*> totals[] = {
        {"total", &run.aggregate}, {"total exact", &exact}};
    for (const auto& [kind, total] : totals) {
        csv.put(kind);
        csv.put(",Total,,,");
        if (*total) {
            appendCsvEstimates(csv, (*total)->mean, (*total)->standardDeviation,
                               (*total)->fractiles);
        } else {
            csv.put(std::string(2 + FractileCount, ','));
        }
        csv.put(header);
    }
    return csv.take();
}

std::string exportJson(const ComputedRun& run, const EnteredTexts& entered) {
    const RunSummary& summary = run.summary;
    ExportBuffer json((run.table.size() + 3) * 400);
    std::string text;
    const auto appendProgramString = [&json, &text](std::string_view programText) {
        text.clear();
        appendUtf8Text(text, programText);
        appendJsonString(json, text);
    };
    json.put("{\"project\": ");
    appendProgramString(summary.projectName);
    json.put(",\n \"assessment\": ");
    appendProgramString(summary.assessmentName);
    json.put(",\n \"units\": ");
    appendProgramString(summary.units);
    json.put(",\n ");
    appendJsonNumberMember(json, "dependency", entered.dependency, summary.fileDependency);
    json.put(",\n \"dependency_used\": ");
    json.putNumber(summary.dependency);
    json.put(",\n \"components\": [");
    static const std::array<std::string, 3> noTexts;
    for (std::size_t k = 0; k < run.table.size(); ++k) {
        const ComponentEstimate& c = run.table[k];
        const std::array<std::string, 3>& texts =
            k < entered.values.size() ? entered.values[k] : noTexts;
        if (k == 0) {
            json.put("\n  {\"row\": ");
        } else {
            json.put(",\n  {\"row\": ");
        }
        appendRowNumber(json, k + 1);
        json.put(", \"name\": ");
        appendProgramString(c.name.view());
        json.put(", ");
        appendJsonNumberMember(json, "min", texts[0], c.minimum);
        json.put(", ");
        appendJsonNumberMember(json, "mode", texts[1], c.mode);
        json.put(", ");
        appendJsonNumberMember(json, "max", texts[2], c.maximum);
        json.put(", ");
        appendJsonEstimates(json, c.mean, c.standardDeviation, c.fractiles);
        json.put('}');
    }
    const std::optional<AggregateEstimate> exact =
        run.aggregate ? std::optional(exactAggregateOf(run)) : std::nullopt;
    json.put("],\n \"total\": ");
    appendJsonTotal(json, run.aggregate);
    json.put(",\n \"total_exact\": ");
    appendJsonTotal(json, exact);
    json.put("}\n");
    return json.take();
}

}  // namespace kavren
