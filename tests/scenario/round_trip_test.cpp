// A data file exported as CSV or as JSON and imported again is the same file, byte for byte:
// the texts as typed in every number form the editor keeps (those JSON's numbers cannot
// hold as they stand too), the names with their blanks, control codes, code page 437 letters
// and all 35 characters, the header texts and the degree of dependency as the file holds
// it. The JSON export gives a script the same values and texts.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <sstream>

#include "base/text_output.h"
#include "number/parse_real.h"
#include "shell/export_command.h"
#include "shell/export_text.h"
#include "shell/import_command.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

struct RoundTripCase {
    const char* what;
    std::vector<std::string> head;                       // project, assessment, units, dependency
    std::vector<std::array<std::string, 4>> components;  // name, Min., Mode, Max.
};

std::string dataFileOf(const RoundTripCase& c) {
    std::string bytes = "KAVREN89.2\r\n";
    for (const std::string& line : c.head) {
        bytes += line + "\r\n";
    }
    for (const auto& component : c.components) {
        for (const std::string& line : component) {
            bytes += line + "\r\n";
        }
    }
    return bytes;
}

Real real(const std::string& text) {
    const ParsedReal parsed = parseReal(text);
    EXPECT_TRUE(parsed.ok) << text;
    return parsed.value;
}

class RoundTrip : public ProgramRun {};

TEST_F(RoundTrip, ExportThenImportGivesTheSameDataFile) {
    const std::vector<std::string> head = {"P", "A", "U", "0.5"};
    // clang-format off
    const RoundTripCase cases[] = {
        {"the editor's number forms", {"Forms", "As typed", "EUR", "0.0"}, {
            {"Plain", "0.5", "7", "12"}, {"Signs", "-3.25", "-0.5", "+2"},
            {"Exponents", "1.5E-3", "5.0e3", "1e5"}, {"Tidied", "-0.1234567", "0.0e2", "5.0"},
            {"Ten characters", "-1.2345e-5", "0.00000001", "1.23456E-7"},
            {"Leading zeros", "1E0", "007", "007.50"}, {"The limits", "-1.0e18", "1.0", "1e18"},
            {"Tiny", "1e-50", "1e-50", "1e-49"}, {"Point value", "3", "3", "3"},
            {"Zeros", "-0", "-0.0", "0"}, {"Zeros with signs", "-0.0e0", "+0", "+0.0"}}},
        {"degrees of dependency as the file holds them", {"P", "A", "U", "1"}, {{"X", "1", "2", "4"}, {"Y", "0.1", "0.2", "0.35"}}},
        {"a degree of 0.250", {"P", "A", "U", "0.250"}, {{"X", "1", "2", "4"}, {"Y", "0.1", "0.2", "0.35"}}},
        {"a degree of +0.5", {"P", "A", "U", "+0.5"}, {{"X", "1", "2", "4"}, {"Y", "0.1", "0.2", "0.35"}}},
        {"one uncertain component: the degree used differs", {"P", "A", "U", "0.3"}, {{"X", "1", "2", "4"}, {"Fixed", "5", "5", "5"}}},
        {"names with blanks", head, {
            {"  around  ", "1", "2", "3"}, {" ", "1", "2", "3"}, {"   ", "1", "2", "3"},
            {"inner  blanks", "1", "2", "3"}}},
        {"names with separators, quotes and total words", head, {
            {"Pump, \"big\"", "1", "2", "3"}, {"a;b\tc", "1", "2", "3"}, {"\"quoted\"", "1", "2", "3"},
            {"Total", "1", "2", "3"}, {"Sum", "1", "2", "3"}}},
        {"names with control codes", head, {
            {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c\x0e\x0f", "1", "2", "3"},
            {"\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1b\x1c\x1d\x1e\x1f\x7f", "1", "2", "3"}}},
        {"names beyond ASCII", head, {
            {"Gr\x81n \xe1 \x9c\x9d\x80\x8e\x99\x9a\xa0\xa5", "1", "2", "3"},
            {"\xb0\xb1\xb2\xdb\xc4\xcd\xba\xc9\xbb\xc8\xbc\xfb\xfd\xfe\xff", "1", "2", "3"}}},
        {"35 characters", head, {
            {std::string(35, 'n'), "1", "2", "3"}, {" " + std::string(33, '\xdb') + " ", "1", "2", "3"}}},
        {"header texts of every kind", {"Stra\xe1" "e, \"Nord\"\x01" + std::string(45, 'p'), "  Cost; 2026 ", "k\x9c/m\xfd", "0.25"},
         {{"X", "1", "2", "3"}}},
        {"empty header texts", {"", "", "", "0"}, {{"X", "1", "2", "3"}}},
    };
    // clang-format on
    const std::regex zeroInExponent("[eE][+-]?0[0-9]");
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        const std::string original = dataFileOf(c);
        writeFile("CASE.DAT", original);

        // Each export read back by --import, without options.
        HeldText csv, json, said;
        ASSERT_EQ(exportDataFile("CASE.DAT", ExportFormat::Csv, csv, said), 0) << said.text();
        ASSERT_EQ(exportDataFile("CASE.DAT", ExportFormat::Json, json, said), 0) << said.text();
        EXPECT_EQ(said.text(), "");
        for (const auto& [name, text] :
             {std::pair{"export.csv", csv.text()}, {"export.json", json.text()}}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(std::regex_search(text, zeroInExponent)) << text;
            writeFile(name, text);
            ImportRequest request;
            request.tableFile = name;
            request.dataFile = "COPY.DAT";
            HeldText errors;
            ASSERT_EQ(importDataFile(request, LocaleCharset::utf8(), errors), 0) << errors.text();
            EXPECT_EQ(errors.text(), "");
            EXPECT_EQ(contentOf("COPY.DAT"), original) << text;
            std::filesystem::remove("COPY.DAT");
        }

        // The JSON as a script reads it: the values, and the texts in UTF-8.
        const nlohmann::json object = nlohmann::json::parse(json.text());
        EXPECT_EQ(object["project"], utf8Text(c.head[0]));
        EXPECT_EQ(object["assessment"], utf8Text(c.head[1]));
        EXPECT_EQ(object["units"], utf8Text(c.head[2]));
        EXPECT_EQ(Real::fromDouble(object["dependency"].get<double>()), real(c.head[3]));
        ASSERT_EQ(object["components"].size(), c.components.size());
        for (std::size_t i = 0; i < c.components.size(); ++i) {
            const nlohmann::json& component = object["components"][i];
            EXPECT_EQ(component["name"], utf8Text(c.components[i][0]));
            const char* names[] = {"min", "mode", "max"};
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(Real::fromDouble(component[names[k]].get<double>()),
                          real(c.components[i][k + 1]))
                    << names[k] << " of " << i + 1;
            }
        }
    }
}

// The degree of dependency the total was computed with beside the file's: where exactly one
// component is uncertain the computation takes 1, and both exports say so.
TEST_F(RoundTrip, TheExportsGiveTheDegreeOfDependencyUsed) {
    // clang-format off
    struct Case { const char* what; std::string dependency; std::vector<std::array<std::string, 4>> components; const char* used; };
    const Case cases[] = {
        {"two uncertain components", "0.3", {{"X", "1", "2", "4"}, {"Y", "0", "1", "2"}}, "0.3"},
        {"one uncertain component", "0.3", {{"X", "1", "2", "4"}, {"Fixed", "5", "5", "5"}}, "1"},
        {"one component alone", "0.0", {{"X", "1", "2", "4"}}, "1"},
        {"none uncertain", "0.25", {{"A", "1", "1", "1"}, {"B", "2", "2", "2"}}, "0.25"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile("CASE.DAT", dataFileOf({c.what, {"P", "A", "U", c.dependency}, c.components}));
        HeldText csv, json, said;
        ASSERT_EQ(exportDataFile("CASE.DAT", ExportFormat::Csv, csv, said), 0) << said.text();
        ASSERT_EQ(exportDataFile("CASE.DAT", ExportFormat::Json, json, said), 0) << said.text();
        // The last two fields of every row after the header: the components, the total and
        // the exact total.
        std::istringstream rows(csv.text());
        std::string row;
        std::getline(rows, row);
        EXPECT_EQ(row.substr(row.size() - 27), "dependency,dependency_used\r");
        int count = 0;
        while (std::getline(rows, row)) {
            ++count;
            EXPECT_EQ(row.substr(row.rfind(',', row.rfind(',') - 1)),
                      "," + c.dependency + "," + c.used + "\r");
        }
        EXPECT_EQ(count, static_cast<int>(c.components.size()) + 2);  // and the two totals
        const nlohmann::json object = nlohmann::json::parse(json.text());
        EXPECT_EQ(Real::fromDouble(object["dependency"].get<double>()), real(c.dependency));
        EXPECT_EQ(Real::fromDouble(object["dependency_used"].get<double>()), real(c.used));
    }
}

}  // namespace
}  // namespace kavren::test
