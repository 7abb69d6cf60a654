#include "data/csv_table.h"

#include <array>

namespace kavren {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The separator of the first line: the most frequent of tab, semicolon and comma outside
// quotes; on a tie the comma, else the tab.
char findSeparator(std::string_view bytes) {
    std::array<int, 3> counts{};
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                counts[i] += c == candidates[i] ? 1 : 0;
            }
        }
    }
    std::size_t best = 2;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (counts[i] > counts[best]) {
            best = i;
        }
    }
    return candidates[best];
}

}  // namespace

CsvTable readCsvTable(std::string_view bytes) {
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    CsvTable table;
    table.separator = findSeparator(bytes);
    CsvRecord record;
    std::string field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    int quoteLine = 0;
    record.line = 1;

    auto endRecord = [&] {
        // An empty line is no record.
        if (!(record.fields.empty() && field.empty() && !fieldWasQuoted)) {
            record.fields.push_back(std::move(field));
            table.records.push_back(std::move(record));
        }
        record = CsvRecord{};
        field.clear();
        fieldWasQuoted = false;
    };

    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool lineEnd = c == '\n' || c == '\r';
        const std::size_t endLength =
            c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field.append(bytes.substr(i, lineEnd ? endLength : 1));
                if (lineEnd) {
                    i += endLength - 1;
                    ++line;
                }
            }
        } else if (c == '"') {
            quoted = true;
            fieldWasQuoted = true;
            quoteLine = line;
        } else if (c == table.separator) {
            record.fields.push_back(std::move(field));
            field.clear();
            fieldWasQuoted = false;
        } else if (lineEnd) {
            i += endLength - 1;
            ++line;
            endRecord();
            record.line = line;
        } else {
            field += c;
        }
    }
    if (quoted) {
        table.unclosedQuoteLine = quoteLine;
    }
    endRecord();
    return table;
}

}  // namespace kavren
