#include "shell/export_text.h"

#include <array>
#include <cstdio>

#include "base/code_page_437.h"
#include "base/locale_text.h"
#include "number/shortest_real_text.h"

namespace kavren {

namespace {

std::string number(Real value) {
    return shortestRealText(value);
}

// One CSV field, quoted when it must be.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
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

// A JSON string: quotes, backslashes and control characters escaped.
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

}  // namespace

std::string utf8Text(std::string_view programText) {
    std::string text;
    for (const char c : programText) {
        appendUtf8(text, glyphOf(static_cast<std::uint8_t>(c)));
    }
    return text;
}

std::string exportCsv(const ComputedRun& run) {
    const RunSummary& summary = run.summary;
    std::string csv;
    std::vector<std::string> fields = {"row", "name", "min", "mode", "max", "mean", "sd"};
    fields.insert(fields.end(), FractileNames.begin(), FractileNames.end());
    for (const char* column : {"project", "assessment", "units", "dependency"}) {
        fields.emplace_back(column);
    }
    appendCsvRow(csv, fields);
    const std::vector<std::string> header = {
        utf8Text(summary.projectName), utf8Text(summary.assessmentName), utf8Text(summary.units),
        number(summary.fileDependency)};
    int row = 0;
    for (const ComponentEstimate& c : run.table) {
        fields = {std::to_string(++row), utf8Text(c.name), number(c.minimum), number(c.mode),
                  number(c.maximum)};
        appendEstimates(fields, c.mean, c.standardDeviation, c.fractiles);
        fields.insert(fields.end(), header.begin(), header.end());
        appendCsvRow(csv, fields);
    }
    if (run.aggregate) {
        fields = {"total", "Total", "", "", ""};
        appendEstimates(fields, run.aggregate->mean, run.aggregate->standardDeviation,
                        run.aggregate->fractiles);
        fields.insert(fields.end(), header.begin(), header.end());
        appendCsvRow(csv, fields);
    }
    return csv;
}

std::string exportJson(const ComputedRun& run) {
    const RunSummary& summary = run.summary;
    std::string json = "{\"project\": " + jsonString(utf8Text(summary.projectName)) +
                       ",\n \"assessment\": " + jsonString(utf8Text(summary.assessmentName)) +
                       ",\n \"units\": " + jsonString(utf8Text(summary.units)) +
                       ",\n \"dependency\": " + number(summary.fileDependency) +
                       ",\n \"components\": [";
    int row = 0;
    for (const ComponentEstimate& c : run.table) {
        json += row == 0 ? "\n  " : ",\n  ";
        json += "{\"row\": " + std::to_string(++row) +
                ", \"name\": " + jsonString(utf8Text(c.name)) + ", \"min\": " + number(c.minimum) +
                ", \"mode\": " + number(c.mode) + ", \"max\": " + number(c.maximum) + ", " +
                jsonEstimates(c.mean, c.standardDeviation, c.fractiles) + "}";
    }
    json += "],\n \"total\": ";
    if (run.aggregate) {
        json += "{" +
                jsonEstimates(run.aggregate->mean, run.aggregate->standardDeviation,
                              run.aggregate->fractiles) +
                "}";
    } else {
        json += "null";
    }
    return json + "}\n";
}

}  // namespace kavren
