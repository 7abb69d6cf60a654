#include "data/csv_table.h"

#include <algorithm>
#include <array>

namespace kavren {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The separator of the first line: the most frequent of tab, semicolon and comma outside
// quotes; on a tie the comma, else the tab. A quote opens quoting only where a field may
// begin: at the start of the line or after one of the candidates.
char findSeparator(std::string_view bytes) {
    std::array<int, 3> counts{};
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    const auto isCandidate = [&](char c) {
        return std::find(candidates.begin(), candidates.end(), c) != candidates.end();
    };
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"' && (i == 0 || isCandidate(bytes[i - 1]))) {
            quoted = true;
        } else if (c == '\n' || c == '\r') {
            break;
        } else {
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                counts[k] += c == candidates[k] ? 1 : 0;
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

// A byte that continues a UTF-8 character rather than beginning one.
bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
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
    // Where the reader is in the field: before its first character, in an unquoted field,
    // inside quotes, or right after the quote that closed them.
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
    State state = State::FieldStart;
    bool fieldWasQuoted = false;
    int line = 1;
    int column = 0;  // of the character in hand
    int quoteLine = 0;
    record.line = 1;

    auto endField = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        fieldWasQuoted = false;
        state = State::FieldStart;
    };
    auto endRecord = [&] {
        // An empty line is no record.
        if (!(record.fields.empty() && field.empty() && !fieldWasQuoted)) {
            endField();
            table.records.push_back(std::move(record));
        }
        record = CsvRecord{};
        field.clear();
        fieldWasQuoted = false;
        state = State::FieldStart;
    };

    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!continuesCharacter(c)) {
            ++column;
        }
        const bool lineEnd = c == '\n' || c == '\r';
        const std::size_t endLength =
            c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        if (state == State::Quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
                ++column;
            } else if (c == '"') {
                state = State::AfterQuote;
            } else {
                field.append(bytes.substr(i, lineEnd ? endLength : 1));
                if (lineEnd) {
                    i += endLength - 1;
                    ++line;
                    column = 0;
                }
            }
        } else if (c == table.separator) {
            endField();
        } else if (lineEnd) {
            i += endLength - 1;
            endRecord();
            ++line;
            column = 0;
            record.line = line;
        } else if (c == '"' && state == State::FieldStart) {
            state = State::Quoted;
            fieldWasQuoted = true;
            quoteLine = line;
        } else {
            if (state == State::AfterQuote) {
                std::size_t length = 1;
                while (i + length < bytes.size() && continuesCharacter(bytes[i + length])) {
                    ++length;
                }
                table.textAfterQuotes.push_back(
                    {CsvPosition{line, column}, std::string(bytes.substr(i, length))});
            }
            state = State::Unquoted;
            field += c;
        }
    }
    if (state == State::Quoted) {
        table.unclosedQuoteLine = quoteLine;
    }
    endRecord();
    return table;
}

}  // namespace kavren
