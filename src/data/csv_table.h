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

// A CSV file as spreadsheets write it, read.
struct CsvTable {
    char separator = ',';
    std::vector<CsvRecord> records;
    // A quote left open at the end of the file: the line it was opened on, else 0.
    int unclosedQuoteLine = 0;
};

// Reads the bytes of a CSV file: a UTF-8 byte order mark at the start is passed over; the
// separator is a comma, a semicolon or a tab, whichever the first line holds most of outside
// quotes (a comma on a tie and when it holds none); records end with CR LF, LF or CR; a
// field in double quotes may hold separators, line ends and doubled quotes; empty lines are
// skipped.
CsvTable readCsvTable(std::string_view bytes);

}  // namespace kavren
