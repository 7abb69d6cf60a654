/*
 * Turns one finished table of a total into three forms: text for a person, CSV and JSON. The
 * figures come from the table as they are; only the difference and its share of the standard
 * deviation are worked out here, for the text form. Numbers pass through the same function in all
 * three, so a figure reads alike in each; that share alone is printed to two decimals. The text
 * form puts names and units into the locale's charset, the JSON form into UTF-8, and the CSV
 * carries no texts of the table.
 */
#include "shell/total_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/code_page_437.h"
#include "data/files.h"
#include "shell/export_text.h"

namespace kavren {

std::string totalNumber(double value) {
    return exportedNumber(Real::fromDouble(value));
}

namespace {

// A missing value becomes an empty string: a blank cell in the text, an empty field in the CSV.
std::string optionalNumber(const std::optional<double>& value) {
    return value ? totalNumber(*value) : std::string();
}

// Columns of cells, each right-aligned (or left-aligned) to its widest cell, two blanks apart.
class TextColumns {
  public:
    explicit TextColumns(std::vector<bool> leftAligned) : left_(std::move(leftAligned)) {}

    void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    // Two passes are needed, since a cell's padding depends on the widest cell of its column in
    // any row, headings included. Widths count bytes. A row may be shorter than the list of
    // alignments but not longer, as both widths and left_ are indexed by the cell's position.
    std::string text() const {
        std::vector<std::size_t> widths(left_.size(), 0);
        for (const auto& row : rows_) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                widths[i] = std::max(widths[i], row[i].size());
            }
        }
        std::string text;
        for (const auto& row : rows_) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const std::string padding(widths[i] - row[i].size(), ' ');
                line += (i > 0 ? "  " : "") + (left_[i] ? row[i] + padding : padding + row[i]);
            }
            // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            text += line + "\n";
        }
        return text;
    }

  private:
    std::vector<bool> left_;
    std::vector<std::vector<std::string>> rows_;
};

// The difference in per cent of the standard deviation, to a hundredth: a figure to compare,
// not to compute with.
std::string percentOfSd(double difference, double sd) {
    // The negated test also catches a NaN deviation, so it gives the dash just as zero and
    // negative ones do.
    if (!(sd > 0)) {
        return "-";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", 100 * difference / sd);
    return text;
}

}  // namespace

std::string totalText(const TotalTable& table, const LocaleCharset& charset) {
    const auto shown = [&charset](const std::string& programText) {
        return printableText(localeTextOf(programText, charset), charset);
    };
    // The leading blank lets the units follow a number directly; without units nothing is
    // appended. The heading of the second table drops it again with substr(1).
    const std::string units = table.units.empty() ? "" : " " + shown(table.units);
    std::string dependency = totalNumber(table.dependency.toDouble());
    if (!(table.dependency == table.fileDependency)) {
        dependency += " (the data file gives " + totalNumber(table.fileDependency.toDouble()) +
                      "; with one uncertain component the computation takes 1)";
    }
    // Labels right-aligned to their colons, as in the report's head.
    const std::pair<const char*, std::string> header[] = {
        {"Project name", shown(table.projectName)},
        {"Assessment name", shown(table.assessmentName)},
        {"Data file", printableText(systemFileName(table.dataFileName, charset), charset)},
        {"Units", shown(table.units)},
        {"Degree of dependency", dependency},
        {"Mean", totalNumber(table.mean.toDouble()) + units},
        {"Standard deviation", totalNumber(table.standardDeviation.toDouble()) + units},
    };
    std::string text;
    for (const auto& [label, value] : header) {
        const std::string name = label;
        // The longest label, "Degree of dependency", has exactly 20 characters and gets no
        // padding; "Mean" gets 16 blanks. A longer label would make the unsigned subtraction wrap
        // to a huge count.
        text.append(20 - name.size(), ' ').append(name).append(" : ").append(value) += '\n';
    }

    if (!table.at.empty()) {
        text += "\nThe total not exceeded with a probability of P per cent" +
                (units.empty() ? std::string() : ", in" + units) +
                "\n(the difference is the approximation minus the exact value):\n\n";
        TextColumns values({false, true, false, false, false, false});
        values.add({"P", "", "Approximation", "Exact", "Difference", "% of S.D."});
        const double sd = table.standardDeviation.toDouble();
        for (const TotalValueRow& row : table.at) {
            const double difference = row.approximation - row.exact;
            values.add({totalNumber(row.percent), row.fractile ? row.fractile : "",
                        totalNumber(row.approximation), totalNumber(row.exact),
                        totalNumber(difference), percentOfSd(difference, sd)});
        }
        text += values.text();
    }
    if (!table.within.empty()) {
        // The values at the percentages are already in the text here, so leaving early drops only
        // the table of probabilities.
        if (!table.isDistribution) {
            text += "\nThe degree of dependency " + totalNumber(table.dependency.toDouble()) +
                    " lies outside 0 to 1: the blend extrapolates and is no distribution,\n"
                    "so no probability of staying within a value is given.\n";
            return text;
        }
        text += "\nThe probability in per cent that the total does not exceed a value:\n\n";
        TextColumns chances({false, false, false});
        chances.add({"Value" + (units.empty() ? std::string() : " (" + units.substr(1) + ")"),
                     "Approximation", "Exact"});
        for (const TotalChanceRow& row : table.within) {
            chances.add({totalNumber(row.value), optionalNumber(row.approximation),
                         optionalNumber(row.exact)});
        }
        text += chances.text();
    }
    return text;
}

// Both kinds of row have the header's five fields: "at" leaves the value empty by its double
// comma, "within" the percentage. Unlike the text form, the "within" rows are written whatever
// isDistribution says.
std::string totalCsv(const TotalTable& table) {
    std::string csv = "kind,percent,value,approximation,exact\r\n";
    for (const TotalValueRow& row : table.at) {
        csv += "at," + totalNumber(row.percent) + ",," + totalNumber(row.approximation) + "," +
               totalNumber(row.exact) + "\r\n";
    }
    for (const TotalChanceRow& row : table.within) {
        csv += "within,," + totalNumber(row.value) + "," + optionalNumber(row.approximation) + "," +
               optionalNumber(row.exact) + "\r\n";
    }
    return csv;
}

std::string totalJson(const TotalTable& table) {
    const auto jsonNumber = [](const std::optional<double>& value) {
        return value ? totalNumber(*value) : std::string("null");
    };
    // The names cross over: "dependency" is the file's degree, while the table's member
    // dependency, the one used, goes out as "dependency_used".
    std::string json = "{\"file\": " + jsonString(utf8Text(table.dataFileName)) +
                       ",\n \"project\": " + jsonString(utf8Text(table.projectName)) +
                       ",\n \"assessment\": " + jsonString(utf8Text(table.assessmentName)) +
                       ",\n \"units\": " + jsonString(utf8Text(table.units)) +
                       ",\n \"dependency\": " + totalNumber(table.fileDependency.toDouble()) +
                       ",\n \"dependency_used\": " + totalNumber(table.dependency.toDouble()) +
                       ",\n \"mean\": " + totalNumber(table.mean.toDouble()) +
                       ",\n \"sd\": " + totalNumber(table.standardDeviation.toDouble()) +
                       ",\n \"at\": [";
    for (std::size_t i = 0; i < table.at.size(); ++i) {
        const TotalValueRow& row = table.at[i];
        // The comma goes before each element but the first, so the list has none trailing and an
        // empty one stays []. The parentheses make the right side a std::string before the
        // separator, a plain character pointer, is added to it.
        json += (i == 0 ? "\n  " : ",\n  ") +
                ("{\"percent\": " + totalNumber(row.percent) + ", \"approximation\": " +
                 totalNumber(row.approximation) + ", \"exact\": " + totalNumber(row.exact) + "}");
    }
    json += "],\n \"within\": [";
    for (std::size_t i = 0; i < table.within.size(); ++i) {
        const TotalChanceRow& row = table.within[i];
        json += (i == 0 ? "\n  " : ",\n  ") +
                ("{\"value\": " + totalNumber(row.value) + ", \"approximation\": " +
                 jsonNumber(row.approximation) + ", \"exact\": " + jsonNumber(row.exact) + "}");
    }
    return json + "]}\n";
}

}  // namespace kavren
