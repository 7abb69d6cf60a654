#include "data/csv_table.h"

#include <gtest/gtest.h>

namespace kavren {
namespace {

using Records = std::vector<std::pair<int, std::vector<std::string>>>;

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
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvTable table = readCsvTable(c.bytes);
        EXPECT_EQ(table.separator, c.separator);
        EXPECT_EQ(recordsOf(table), c.records);
        EXPECT_EQ(table.unclosedQuoteLine, 0);
    }
}

TEST(CsvTable, AQuoteLeftOpenIsNamedByItsLine) {
    const CsvTable table = readCsvTable("a,b\nc,\"d\ne\n");
    EXPECT_EQ(table.unclosedQuoteLine, 2);
}

}  // namespace
}  // namespace kavren
