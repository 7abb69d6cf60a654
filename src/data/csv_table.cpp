#include "data/csv_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kavren {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The first line of a CSV file, as far as the bytes go: its separator, the most frequent of
// tab, semicolon and comma outside quotes (on a tie the comma, else the tab), and whether the
// line's end is among the bytes. A quote opens quoting only where a field may begin: at the
// start of the line or after one of the candidates.
struct FirstLine {
    char separator = ',';
    bool complete = false;
};

FirstLine readFirstLine(std::string_view bytes) {
    std::array<int, 3> counts{};
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    const auto isCandidate = [&](char c) {
        return std::find(candidates.begin(), candidates.end(), c) != candidates.end();
    };
    FirstLine line;
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size() && !line.complete; ++i) {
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
            line.complete = true;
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
    line.separator = candidates[best];
    return line;
}

// A byte that continues a UTF-8 character rather than beginning one.
bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

CsvReader::CsvReader(Source source) : source_(std::move(source)) {}

// Takes the next block from the source after the bytes still to be read.
void CsvReader::fill() {
    std::string_view block;
    if (const int code = source_(block)) {
        error_ = code;
        atEnd_ = true;
        return;
    }
    if (block.empty()) {
        atEnd_ = true;
        return;
    }
    bytes_.erase(0, position_);
    position_ = 0;
    bytes_.append(block);
}

// The byte order mark passed over and the separator found, once the first line is in hand
// (or the whole file, when it is shorter): a quote that may be doubled is decided by the byte
// after it, which is then in hand too.
void CsvReader::start() {
    // The first line as it is judged once the byte order mark is passed over: a quote at its
    // start opens quoting, and a line end inside that does not end the line.
    const auto firstLine = [this] {
        std::string_view bytes = std::string_view(bytes_).substr(position_);
        if (bytes.starts_with(ByteOrderMark)) {
            bytes.remove_prefix(ByteOrderMark.size());
        }
        return readFirstLine(bytes);
    };
    while (!atEnd_ && !firstLine().complete) {
        fill();
    }
    if (error_ != 0) {
        finished_ = true;
    }
    separator_ = firstLine().separator;
    if (std::string_view(bytes_).substr(position_).starts_with(ByteOrderMark)) {
        position_ += ByteOrderMark.size();
    }
    started_ = true;
}

void CsvReader::endField() {
    record_.fields.push_back(std::move(field_));
    field_.clear();
    fieldWasQuoted_ = false;
    state_ = State::FieldStart;
}

// Whether a record ended here (an empty line is none).
bool CsvReader::endRecord(CsvRecord& record) {
    const bool ended = !(record_.fields.empty() && field_.empty() && !fieldWasQuoted_);
    if (ended) {
        endField();
        record = std::move(record_);
    }
    record_ = CsvRecord{};
    field_.clear();
    fieldWasQuoted_ = false;
    state_ = State::FieldStart;
    return ended;
}

bool CsvReader::next(CsvRecord& record) {
    if (!started_) {
        start();
    }
    if (finished_) {
        return false;
    }
    for (;;) {
        // A decision that needs the bytes after this one waits for them: a quote that may be
        // doubled, a CR that may come with an LF, a character after a closing quote.
        const std::size_t left = bytes_.size() - position_;
        const std::size_t needed = left == 0                                               ? 1
                                   : state_ == State::AfterQuote                           ? 4
                                   : bytes_[position_] == '"' || bytes_[position_] == '\r' ? 2
                                                                                           : 1;
        if (left < needed && !atEnd_) {
            fill();
            if (error_ != 0) {
                finished_ = true;
                return false;
            }
            continue;
        }
        if (left == 0) {
            if (state_ == State::Quoted) {
                unclosedQuoteLine_ = quoteLine_;
            }
            finished_ = true;
            return endRecord(record);
        }
        const std::string_view bytes = std::string_view(bytes_).substr(position_);
        const char c = bytes[0];
        std::size_t taken = 1;
        if (!continuesCharacter(c)) {
            ++column_;
        }
        const bool lineEnd = c == '\n' || c == '\r';
        const std::size_t endLength = c == '\r' && bytes.size() > 1 && bytes[1] == '\n' ? 2 : 1;
        bool ended = false;
        if (state_ == State::Quoted) {
            if (c == '"' && bytes.size() > 1 && bytes[1] == '"') {
                field_ += '"';
                taken = 2;
                ++column_;
            } else if (c == '"') {
                state_ = State::AfterQuote;
            } else {
                field_.append(bytes.substr(0, lineEnd ? endLength : 1));
                if (lineEnd) {
                    taken = endLength;
                    ++line_;
                    column_ = 0;
                }
            }
        } else if (c == separator_) {
            endField();
        } else if (lineEnd) {
            taken = endLength;
            ended = endRecord(record);
            ++line_;
            column_ = 0;
            record_.line = line_;
        } else if (c == '"' && state_ == State::FieldStart) {
            state_ = State::Quoted;
            fieldWasQuoted_ = true;
            quoteLine_ = line_;
        } else {
            if (state_ == State::AfterQuote) {
                std::size_t length = 1;
                while (length < bytes.size() && continuesCharacter(bytes[length])) {
                    ++length;
                }
                textAfterQuotes_.push_back(
                    {CsvPosition{line_, column_}, std::string(bytes.substr(0, length))});
            }
            state_ = State::Unquoted;
            field_ += c;
        }
        position_ += taken;
        if (ended) {
            return true;
        }
    }
}

std::vector<CsvTextAfterQuote> CsvReader::takeTextAfterQuotes() {
    return std::exchange(textAfterQuotes_, {});
}

CsvTable readCsvTable(std::string_view bytes) {
    bool given = false;
    CsvReader reader([&](std::string_view& block) {
        block = given ? std::string_view() : bytes;
        given = true;
        return 0;
    });
    CsvTable table;
    CsvRecord record;
    while (reader.next(record)) {
        table.records.push_back(std::move(record));
    }
    table.separator = reader.separator();
    table.unclosedQuoteLine = reader.unclosedQuoteLine();
    table.textAfterQuotes = reader.takeTextAfterQuotes();
    return table;
}

}  // namespace kavren
