/*
 * Checks CSV reading both ways: readCsvTable on a whole text, and CsvReader taking records one by
 * one from a source that hands out blocks. The first tests fix the rules on whole texts: how the
 * separator is chosen, what quotes mean and how lines are counted. The block test then uses the
 * whole reading as its yardstick, so it needs no expected values of its own. A source sets a view
 * of its next block and returns 0 or an error number; an empty block marks the end.
 */
#include "data/csv_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace kavren {
namespace {

using Records = std::vector<std::pair<int, std::vector<std::string>>>;

// Turns the records into plain pairs of line and fields, which compare with a literal list in one
// step. The line numbers are thus checked in each comparison too.
Records recordsOf(const CsvTable& table) {
    Records records;
    for (const CsvRecord& record : table.records) {
        records.emplace_back(record.line, record.fields);
    }
    return records;
}

TEST(CsvTable, ReadsTheRecordsAsSpreadsheetsWriteThem) {
    struct Case {
        const char* what;
        std::string bytes;
        char separator;
        Records records;
    };
    // clang-format off
    const Case cases[] = {
        {"commas, CR LF", "a,b\r\n1,2\r\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"LF alone", "a,b\n1,2\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"CR alone", "a,b\r1,2", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"no line end at the end", "a,b", ',', {{1, {"a", "b"}}}},
        {"semicolons", "a;b;c\r\n1;2,5;3\r\n", ';', {{1, {"a", "b", "c"}}, {2, {"1", "2,5", "3"}}}},
        {"a tie goes to the comma", "a;b,c\n", ',', {{1, {"a;b", "c"}}}},
        {"tabs", "a\tb;c\n1\t2\n", '\t', {{1, {"a", "b;c"}}, {2, {"1", "2"}}}},
        {"the most frequent separator of the first line", "a;b;c,d\n", ';', {{1, {"a", "b", "c,d"}}}},
        {"separators in quotes do not count", "\"a,b,c\";d\n", ';', {{1, {"a,b,c", "d"}}}},
        {"one column", "name\nx\n", ',', {{1, {"name"}}, {2, {"x"}}}},
        {"quotes with a separator, a quote and line ends inside",
         "\"x, \"\"y\"\"\",\"two\r\nlines\",\"and\nthree\"\r\nz,1\r\n", ',',
         {{1, {"x, \"y\"", "two\r\nlines", "and\nthree"}}, {4, {"z", "1"}}}},
        {"doubled quotes amid a quoted field", "\"Say \"\"hi\"\" now\",1,2,3\n", ',',
         {{1, {"Say \"hi\" now", "1", "2", "3"}}}},
        {"a byte order mark", "\xEF\xBB\xBFname,min\n", ',', {{1, {"name", "min"}}}},
        {"empty lines are skipped", "\r\n\na\r\n\r\n\nb\n", ',', {{3, {"a"}}, {6, {"b"}}}},
        {"a quoted empty field is a record", "\"\"\n", ',', {{1, {""}}}},
        {"empty fields", ",,\n", ',', {{1, {"", "", ""}}}},
        {"an empty file", "", ',', {}},
        {"a quote inside an unquoted field is a character of it",
         "5\" pipe,1,2,3\n6\" pipe,4,5,6\n", ',',
         {{1, {"5\" pipe", "1", "2", "3"}}, {2, {"6\" pipe", "4", "5", "6"}}}},
        {"quotes inside a field", "A\"B\"C,1\n", ',', {{1, {"A\"B\"C", "1"}}}},
        {"a quote after a blank", " \"x\",1\n", ',', {{1, {" \"x\"", "1"}}}},
        {"a quote at the end of an unquoted field", "12\",3\n", ',', {{1, {"12\"", "3"}}}},
        {"a quote inside a field on the first line does not hide the separators",
         "5\" pipe;1;2\n", ';', {{1, {"5\" pipe", "1", "2"}}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvTable table = readCsvTable(c.bytes);
        EXPECT_EQ(table.separator, c.separator);
        EXPECT_EQ(recordsOf(table), c.records);
        // Lines count from 1, so 0 means that no quote was left open.
        EXPECT_EQ(table.unclosedQuoteLine, 0);
        EXPECT_EQ(table.textAfterQuotes, std::vector<CsvTextAfterQuote>{});
    }
}

// A quoted field ends at its closing quote: anything after it but a separator or a line end
// is noted with its line and column (in characters), and kept in the field.
TEST(CsvTable, TextAfterAClosingQuoteIsNotedWhereItStands) {
    // Columns start again on each line of the file, even inside a quoted field, and count the
    // quotes themselves. In the case with two-byte characters the noted one is at column 4, after
    // a quote, one character and a quote; counted in bytes it would be 5.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<CsvTextAfterQuote> noted;
        Records records;
    };
    // clang-format off
    const Case cases[] = {
        {"a letter", "\"Pump\"s,1\n", {{{1, 7}, "s"}}, {{1, {"Pumps", "1"}}}},
        {"a blank before the separator", "x,\"y\" ,z\n", {{{1, 6}, " "}}, {{1, {"x", "y ", "z"}}}},
        {"a character of two bytes, columns in characters", "\"\u00e9\"\u00fc,1\n",
         {{{1, 4}, "\u00fc"}}, {{1, {"\u00e9\u00fc", "1"}}}},
        {"on the second line of a quoted field", "a,\"b\nc\"d\n", {{{2, 3}, "d"}},
         {{1, {"a", "b\ncd"}}}},
        {"on a later line", "a,b\r\n\"c\"\"x\"y,1\r\n", {{{2, 7}, "y"}},
         {{1, {"a", "b"}}, {2, {"c\"xy", "1"}}}},
        {"each of them", "\"a\"1,\"b\"2\n", {{{1, 4}, "1"}, {{1, 9}, "2"}}, {{1, {"a1", "b2"}}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvTable table = readCsvTable(c.bytes);
        EXPECT_EQ(table.textAfterQuotes, c.noted);
        EXPECT_EQ(recordsOf(table), c.records);
    }
}

TEST(CsvTable, AQuoteLeftOpenIsNamedByItsLine) {
    // The open quote takes in the rest of the file, yet the line given is 2, where the quote
    // stands, not the line where the text ran out.
    const CsvTable table = readCsvTable("a,b\nc,\"d\ne\n");
    EXPECT_EQ(table.unclosedQuoteLine, 2);
}

// A source that gives `bytes` in blocks of `size`, counting the blocks it gave.
CsvReader::Source inBlocks(const std::string& bytes, std::size_t size, int& given) {
    // The text and the counter are held by reference and must outlive the reader, as the blocks
    // are views into the text. The position belongs to the lambda and changes from call to call,
    // hence mutable.
    return [&bytes, size, &given, at = std::size_t{0}](std::string_view& block) mutable {
        // The position may run past the end, where substr would throw. Five bytes in blocks of 2
        // give positions 0, 2, 4 and 6; the 6 is brought down to 5 and yields the empty block.
        block = std::string_view(bytes).substr(std::min(at, bytes.size()), size);
        at += size;
        given += block.empty() ? 0 : 1;
        return 0;
    };
}

// Read a record at a time, from blocks of any size (a quote that may be doubled, a CR before
// its LF and a character of several bytes split between two of them), a file reads as it does
// whole.
TEST(CsvReader, BlocksOfAnySizeReadAsTheWholeFile) {
    // The first line is 114 characters long, so even the largest block size tried does not hold it
    // whole.
    const std::string longFirstLine = "name;" + std::string(100, 'x') + ";min;mode\r\nA;1;2;3\r\n";
    // clang-format off
    const std::string samples[] = {
        "a,b\r\n1,2\r\n", "a,b\r1,2", "a;b;c\r\n1;2,5;3\r\n", "a\tb;c\n1\t2\n",
        "\"a,b,c\";d\n", "\"x, \"\"y\"\"\",\"two\r\nlines\",\"and\nthree\"\r\nz,1\r\n",
        "\"Say \"\"hi\"\" now\",1,2,3\n", "\xEF\xBB\xBFname,min\n",
        "\xEF\xBB\xBF\"two\nlines\";min\n1;2\n", "\r\n\na\r\n\r\n\nb\n",
        "\"\"\n", ",,\n", "", "5\" pipe,1,2,3\n6\" pipe,4,5,6\n", "5\" pipe;1;2\n",
        "\"Pump\"s,1\n", "\"\u00e9\"\u00fc,1\n", "\"a\"\u20ac\u20ac,\"b\"2\n", "a,\"b\nc\"d\n",
        "a,b\n\"c,\"\"d\ne\n", "\"first\"\"\"line\";x\r\n\"q\"\r\n", longFirstLine,
    };
    // clang-format on
    for (const std::string& sample : samples) {
        const CsvTable whole = readCsvTable(sample);
        for (const std::size_t size : {1, 2, 3, 4, 5, 7, 64}) {
            SCOPED_TRACE("block size " + std::to_string(size) + ": " + sample);
            int given = 0;
            CsvReader reader(inBlocks(sample, size, given));
            CsvTable read;
            CsvRecord record;
            while (reader.next(record)) {
                read.records.push_back(record);
                // The notes are taken after each record and must be gone from the reader
                // afterwards. Otherwise the note on the first record of the sample with "first"
                // would be added again after its second record.
                const std::vector<CsvTextAfterQuote> noted = reader.takeTextAfterQuotes();
                read.textAfterQuotes.insert(read.textAfterQuotes.end(), noted.begin(), noted.end());
            }
            // The loop ends the same way at the end of the file and on a failed read, so the error
            // has to be asked for separately.
            EXPECT_EQ(reader.error(), 0);
            EXPECT_EQ(reader.separator(), whole.separator);
            EXPECT_EQ(recordsOf(read), recordsOf(whole));
            EXPECT_EQ(read.textAfterQuotes, whole.textAfterQuotes);
            EXPECT_EQ(reader.unclosedQuoteLine(), whole.unclosedQuoteLine);
        }
    }
}

TEST(CsvReader, AReaderThatStopsLeavesTheRestUnread) {
    std::string bytes = "name,min,mode,max\n";
    for (int i = 0; i < 1000; ++i) {
        bytes += "P" + std::to_string(i) + ",1,2,3\n";
    }
    int given = 0;
    CsvReader reader(inBlocks(bytes, 64, given));
    CsvRecord record;
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(reader.next(record));
    }
    // The header counts as a record, so the third one is P1.
    EXPECT_EQ(record.fields, (std::vector<std::string>{"P1", "1", "2", "3"}));
    // The three records take 18 + 9 + 9 = 36 bytes and fit in the first block of 64. The limit
    // leaves room for one block read ahead.
    EXPECT_LE(given, 2);
}

TEST(CsvReader, AFailedReadEndsTheRecords) {
    int blocks = 0;
    CsvReader reader([&](std::string_view& block) {
        // The block is filled on the failing call as well. Its text must not be used: joined to
        // the waiting "e" it would give another record.
        block = "a,b\nc,d\ne";
        return ++blocks == 1 ? 0 : EIO;
    });
    CsvRecord record;
    EXPECT_TRUE(reader.next(record));
    EXPECT_TRUE(reader.next(record));
    EXPECT_FALSE(reader.next(record));  // "e" is cut short by the failure, not a record
    EXPECT_EQ(reader.error(), EIO);
}

}  // namespace
}  // namespace kavren
