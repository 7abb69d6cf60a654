#pragma once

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

}  // namespace kavren
