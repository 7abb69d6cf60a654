#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavren {

// One record of a CSV file: its fields, unquoted, and the line it begins on (from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// Where a character stands in a CSV file: its line and its column (in characters), from 1.
struct CsvPosition {
    int line = 0;
    int column = 0;
    friend bool operator==(const CsvPosition&, const CsvPosition&) = default;
};

// Something other than a separator or a line end right after the quote that closes a quoted
// field: where it stands, and the character (its bytes).
struct CsvTextAfterQuote {
    CsvPosition at;
    std::string character;
    friend bool operator==(const CsvTextAfterQuote&, const CsvTextAfterQuote&) = default;
};

// A CSV file as spreadsheets write it, read.
struct CsvTable {
    char separator = ',';
    std::vector<CsvRecord> records;
    // A quote left open at the end of the file: the line it was opened on, else 0.
    int unclosedQuoteLine = 0;
    // Each closing quote followed by more of its field, in file order.
    std::vector<CsvTextAfterQuote> textAfterQuotes;
};

// Reads the bytes of a CSV file: a UTF-8 byte order mark at the start is passed over; the
// separator is a comma, a semicolon or a tab, whichever the first line holds most of outside
// quotes (a comma on a tie and when it holds none); records end with CR LF, LF or CR; empty
// lines are skipped. A double quote that begins a field opens a quoted field, which may hold
// separators, line ends and doubled quotes and ends at the next quote standing alone; a
// quote anywhere else in a field is a character of it (5" pipe is the name 5" pipe), as
// spreadsheets read it. What follows a closing quote other than a separator or a line end is
// kept in the field and noted in textAfterQuotes.
CsvTable readCsvTable(std::string_view bytes);

// The same reading a record at a time, from a source that gives the file's bytes a block at a
// time (an empty block at its end) or the system's error code: only the record in hand and
// the bytes not yet read are held, so that a reader may stop at any record.
class CsvReader {
  public:
    using Source = std::function<int(std::string_view& block)>;

    explicit CsvReader(Source source);

    // The next record; false at the end of the file, or when the source failed (error()).
    bool next(CsvRecord& record);
    int error() const { return error_; }
    // Known once the first record has been asked for.
    char separator() const { return separator_; }
    // At the end of the file: a quote left open, the line it was opened on, else 0.
    int unclosedQuoteLine() const { return unclosedQuoteLine_; }
    // The closing quotes followed by more of their field, met since this was last asked.
    std::vector<CsvTextAfterQuote> takeTextAfterQuotes();

  private:
    // Where the reader is in a field: before its first character, in an unquoted field,
    // inside quotes, or right after the quote that closed them.
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };

    void fill();
    void start();
    void endField();
    bool endRecord(CsvRecord& record);

    Source source_;
    std::string bytes_;  // read and not yet taken from position_ on
    std::size_t position_ = 0;
    bool atEnd_ = false;
    bool started_ = false;
    bool finished_ = false;
    int error_ = 0;
    char separator_ = ',';
    CsvRecord record_{1, {}};
    std::string field_;
    State state_ = State::FieldStart;
    bool fieldWasQuoted_ = false;
    int line_ = 1;
    int column_ = 0;  // of the character in hand
    int quoteLine_ = 0;
    int unclosedQuoteLine_ = 0;
    std::vector<CsvTextAfterQuote> textAfterQuotes_;
};

}  // namespace kavren
