// kavren --export against the computation: for a table of data files the CSV (read back by
// a small RFC 4180 reader of its own) and the JSON (read back by nlohmann's parser) give
// each component's Min., Mode, Max. and estimates exactly as the computation gives them, the
// total as the aggregation file of --compute has it, and the texts in UTF-8. The refusals
// give the exit codes and messages of --compute, and nothing on standard output.
#include <nlohmann/json.hpp>

#include <sstream>

#include "base/text_output.h"
#include "compute/aggregation_file.h"
#include "compute/estimate_component.h"
#include "number/parse_real.h"
#include "shell/batch_computation.h"
#include "shell/export_command.h"
#include "shell/total_command.h"
#include "support/csv_reader.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

// Reads numbers with the program's own parser, so an exported text and a data file's text become
// values that can be compared exactly. A bad text is reported but does not stop the test.
Real real(const std::string& text) {
    const ParsedReal parsed = parseReal(text);
    EXPECT_TRUE(parsed.ok) << "not a number: " << text;
    return parsed.value;
}

// The parser's double is turned into a Real for the same exact comparison. A null or a string
// fails the check and then makes get throw, which ends the test.
Real real(const nlohmann::json& value) {
    EXPECT_TRUE(value.is_number()) << value.dump();
    return Real::fromDouble(value.get<double>());
}

// The last line gets its CR LF too. givenComponents depends on this, as it drops one character
// from the end of each line.
std::string dataFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The remainders keep each component valid and varied: the mode is at most 4 above the minimum and
// the maximum is 9 above it. Part 12 gets 5, 7 and 14; Part 35 gets 0, 0 and 9, a mode equal to
// its minimum.
std::string manyComponents(int count) {
    std::vector<std::string> lines = {"KAVREN89.2", "Wide", "All slots", "EUR", "0.5"};
    for (int i = 1; i <= count; ++i) {
        lines.insert(lines.end(), {"Part " + std::to_string(i), std::to_string(i % 7),
                                   std::to_string(i % 7 + i % 5), std::to_string(i % 7 + 9)});
    }
    return dataFile(lines);
}

// The order matters: entry k names the JSON key, the CSV column 7 + k and the estimate's fractile
// k.
const char* const Fractile[] = {"F100", "F95", "F75", "F50", "F25", "F5", "F0"};

struct ExportCase {
    std::string what;
    std::string bytes;
};

// The components as the data file gives them: name, Min., Mode, Max.
struct Given {
    std::string name;
    Real minimum, mode, maximum;
};

// A separate, simple reading of the file, so the expected values do not come from the export under
// test. It does no checking and suits only well-formed files.
std::vector<Given> givenComponents(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line.substr(0, line.size() - 1));
    }
    std::vector<Given> given;
    // Five header lines come first, then four lines for each component. With nine lines, i = 5
    // passes as 8 < 9 and i = 9 stops, giving one component; an incomplete last group would be
    // left out.
    for (std::size_t i = 5; i + 3 < lines.size() + 0; i += 4) {
        given.push_back({lines[i], real(lines[i + 1]), real(lines[i + 2]), real(lines[i + 3])});
    }
    return given;
}

class Export : public ProgramRun {
  protected:
    // Both texts are emptied first, so after a call they hold that export's output alone. What an
    // earlier export wrote must be parsed or copied before the next call.
    int exportAs(ExportFormat format, const std::string& name) {
        out.clear();
        errors.clear();
        return exportDataFile(name, format, out, errors);
    }
    HeldText out;
    HeldText errors;
};

// The total's numbers in the form of the aggregation file that --compute writes.
std::string aggregationFileOf(const std::string& assessment, Real mean, Real sd,
                              const std::vector<Real>& fractiles) {
    // std::copy does not check the room it writes to, so the vector must not hold more values than
    // the estimate has fractiles. The callers pass seven.
    AggregateEstimate total{mean, sd, {}};
    std::copy(fractiles.begin(), fractiles.end(), total.fractiles.begin());
    return aggregationFileText(total, assessment);
}

// Each case goes first through the computation, whose aggregation file is the reference for the
// total, then through both exports. Component values are checked against estimateComponent called
// directly. Comparisons are exact, without a tolerance, so the exports must write enough digits
// for a number to read back as the same Real.
TEST_F(Export, CsvAndJsonGiveTheComputationsNumbersAndTexts) {
    // clang-format off
    const ExportCase cases[] = {
        {"several components", readBytes(std::string(KAVREN_TESTS_DIR) + "/compute/data/TWELVE.DAT")},
        {"one component", dataFile({"KAVREN89.2", "Basin", "Pumps", "kEUR", "0.5", "Pump", "0", "5", "10"})},
        {"point values", dataFile({"KAVREN89.2", "P", "A", "U", "0.5", "Fixed", "3", "3", "3", "Also", "-1.5E2", "-1.5E2", "-1.5E2"})},
        {"d = 0", dataFile({"KAVREN89.2", "P", "A", "U", "0", "X", "1", "2", "4", "Y", "0.1", "0.2", "0.35"})},
        {"d = 0.5", dataFile({"KAVREN89.2", "P", "A", "U", "0.5", "X", "1", "2", "4", "Y", "0.1", "0.2", "0.35"})},
        {"d = 1", dataFile({"KAVREN89.2", "P", "A", "U", "1", "X", "1", "2", "4", "Y", "0.1", "0.2", "0.35"})},
        {"texts beyond ASCII, a comma and quotes", dataFile({"KAVREN89.2", "Stra\x84" "e, \"Nord\"", "\x9b Kosten", "\x9c/m\xfd", "0.25", "Gr\x81n\xe1" "cke; \"A\"", "1", "2", "3"})},
        {"992 components", manyComponents(992)},
    };
    // clang-format on
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, so the CASE.AGG read below can only come from this
        // case's computation.
        removeFilesIn(".");
        writeFile("CASE.DAT", c.bytes);
        HeldText computeErrors;
        ASSERT_EQ(computeFiles({"CASE.DAT"}, clock, computeErrors), 0) << computeErrors.text();
        const std::string agg = contentOf("CASE.AGG");
        const std::vector<Given> given = givenComponents(c.bytes);

        ASSERT_EQ(exportAs(ExportFormat::Csv, "case.dat"), 0) << errors.text();
        EXPECT_EQ(errors.text(), "");
        const Table rows = readCsv(out.text());
        // The three further rows are the column names, the total and the exact total; one
        // component therefore gives four rows.
        ASSERT_EQ(rows.size(), given.size() + 3);
        const std::vector<std::string> columns = {"row",
                                                  "name",
                                                  "min",
                                                  "mode",
                                                  "max",
                                                  "mean",
                                                  "sd",
                                                  "F100",
                                                  "F95",
                                                  "F75",
                                                  "F50",
                                                  "F25",
                                                  "F5",
                                                  "F0",
                                                  "project",
                                                  "assessment",
                                                  "units",
                                                  "dependency",
                                                  "dependency_used"};
        EXPECT_EQ(rows[0], columns);

        // This reuses the buffer that held the CSV, which is no loss because rows already has its
        // own copy of the fields.
        ASSERT_EQ(exportAs(ExportFormat::Json, "case.dat"), 0) << errors.text();
        const nlohmann::json json = nlohmann::json::parse(out.text());
        ASSERT_EQ(json["components"].size(), given.size());

        for (std::size_t i = 0; i < given.size(); ++i) {
            const std::vector<std::string>& row = rows[i + 1];
            const nlohmann::json& object = json["components"][i];
            // The loops below index the row by fixed column numbers, so a short row has to stop
            // the test here.
            ASSERT_EQ(row.size(), columns.size());
            EXPECT_EQ(row[0], std::to_string(i + 1));
            EXPECT_EQ(object["row"], i + 1);
            const ComponentEstimate expected =
                estimateComponent(given[i].minimum, given[i].mode, given[i].maximum);
            const Real values[] = {given[i].minimum, given[i].mode, given[i].maximum, expected.mean,
                                   expected.standardDeviation};
            const char* names[] = {"min", "mode", "max", "mean", "sd"};
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(real(row[2 + k]), values[k]) << names[k] << " of row " << i + 1;
                EXPECT_EQ(real(object[names[k]]), values[k]) << names[k] << " of row " << i + 1;
            }
            for (int k = 0; k < 7; ++k) {
                EXPECT_EQ(real(row[7 + k]), expected.fractiles[k]) << Fractile[k];
                EXPECT_EQ(real(object[Fractile[k]]), expected.fractiles[k]) << Fractile[k];
            }
        }

        // The total, read back from each form, makes the aggregation file of --compute.
        const std::vector<std::string>& total = rows[given.size() + 1];
        EXPECT_EQ(total[0], "total");
        // Minimum, mode and maximum belong to single components; the total's row leaves these
        // columns empty but keeps them, so the later columns stay in place.
        EXPECT_EQ((std::vector<std::string>{total[2], total[3], total[4]}),
                  (std::vector<std::string>{"", "", ""}));
        std::vector<Real> csvFractiles;
        std::vector<Real> jsonFractiles;
        for (int k = 0; k < 7; ++k) {
            csvFractiles.push_back(real(total[7 + k]));
            jsonFractiles.push_back(real(json["total"][Fractile[k]]));
        }
        // With the two forms shown equal here and in the next two lines, comparing the CSV values
        // alone with the aggregation file covers the JSON as well.
        EXPECT_EQ(csvFractiles, jsonFractiles);
        EXPECT_EQ(real(total[5]), real(json["total"]["mean"]));
        EXPECT_EQ(real(total[6]), real(json["total"]["sd"]));
        // Cuts out the second line of the aggregation file. If the first CR LF is at 10 and the
        // next at 20, the text starts at 12 and has 20 - 10 - 2 = 8 characters. Taking it from the
        // file itself keeps the comparison below about the numbers, whatever the export does to
        // the text.
        const std::string assessment = agg.substr(
            agg.find("\r\n") + 2, agg.find("\r\n", agg.find("\r\n") + 2) - agg.find("\r\n") - 2);
        EXPECT_EQ(aggregationFileOf(assessment, real(total[5]), real(total[6]), csvFractiles), agg);

        // The exact total: the report's mean, S.D., F100 and F0, and between them the exact
        // model's values as --total gives them at the fractiles' probabilities; at full
        // dependency all of the report's total.
        const std::vector<std::string>& exact = rows.back();
        EXPECT_EQ(exact[0], "total exact");
        EXPECT_EQ(exact[1], "Total");
        // Columns 2 to 4 are the empty ones, 5 and 6 the mean and S.D., 7 and 13 the outermost
        // fractiles, F100 and F0.
        for (int k : {2, 3, 4, 5, 6, 7, 13}) {
            EXPECT_EQ(exact[k], total[k]) << "column " << k;
        }
        const nlohmann::json& exactObject = json["total_exact"];
        EXPECT_EQ(real(exactObject["mean"]), real(exact[5]));
        EXPECT_EQ(real(exactObject["sd"]), real(exact[6]));
        HeldText totalOut, totalErrors;
        // The percentages rise while the fractile names fall: F95 is the value at 5 percent, F5
        // the one at 95. Thus fractile k, for k from 1 to 5, pairs with entry k - 1 of the result.
        ASSERT_EQ(totalDataFile("case.dat", {{5, 25, 50, 75, 95}, {}, TotalFormat::Json}, totalOut,
                                totalErrors),
                  0)
            << totalErrors.text();
        const nlohmann::json exactAt = nlohmann::json::parse(totalOut.text())["at"];
        // At full dependency the inner fractiles are not compared with the exact model; the whole
        // row must repeat the total instead.
        const bool dependent = real(json["dependency_used"]) == Real::fromInteger(1);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(real(exactObject[Fractile[k]]), real(exact[7 + k])) << Fractile[k];
            if (k > 0 && k < 6 && !dependent) {
                EXPECT_EQ(real(exact[7 + k]), real(exactAt[k - 1]["exact"])) << Fractile[k];
            }
        }
        if (dependent) {
            // Columns 0 and 1 are left out because the row labels differ, "total exact" against
            // "total".
            EXPECT_EQ(std::vector<std::string>(exact.begin() + 2, exact.end()),
                      std::vector<std::string>(total.begin() + 2, total.end()));
        }

        // The header texts, in UTF-8, on every row and in the object.
        const std::vector<std::string> lines = [&] {
            std::vector<std::string> l;
            std::istringstream in(c.bytes);
            for (std::string line; std::getline(in, line);) {
                l.push_back(line.substr(0, line.size() - 1));
            }
            return l;
        }();
        for (std::size_t r = 1; r < rows.size(); ++r) {
            // Compared as a number, so the spelling of the dependency does not matter here. The
            // three texts are only compared between CSV and JSON; their actual Unicode forms are
            // checked in the next test.
            EXPECT_EQ(real(rows[r][17]), real(lines[4]));
            EXPECT_EQ(rows[r][14], json["project"].get<std::string>());
            EXPECT_EQ(rows[r][15], json["assessment"].get<std::string>());
            EXPECT_EQ(rows[r][16], json["units"].get<std::string>());
        }
        EXPECT_EQ(real(json["dependency"]), real(lines[4]));
        for (std::size_t i = 0; i < given.size(); ++i) {
            EXPECT_EQ(rows[i + 1][1], json["components"][i]["name"].get<std::string>());
        }
    }
}

// The data file's bytes are read as code page 437: 0x81 becomes U+00FC and 0xE1 becomes U+00DF.
// Some literals are split after a hex escape because a following letter such as e would otherwise
// be taken as a further hex digit.
TEST_F(Export, TextsAreTheirUnicodeForms) {
    writeFile("T.DAT",
              dataFile({"KAVREN89.2",
                        "Stra\xe1"
                        "e, \"Nord\"",
                        "\x9b Kosten", "\x9c/m\xfd", "0.25", "Gr\x81n \xdb\xb1", "1", "2", "3",
                        // A backslash, and bytes below the blank: their glyphs, not controls.
                        "C:\\dir cost\x01\x09\x1f", "1", "2", "3"}));
    ASSERT_EQ(exportAs(ExportFormat::Csv, "T.DAT"), 0);
    const Table rows = readCsv(out.text());
    // Row 0 holds the column names, so the first component is in row 1.
    EXPECT_EQ(rows[1][1], "Gr\u00fcn \u2588\u2592");
    EXPECT_EQ(rows[2][1], "C:\\dir cost\u263a\u25cb\u25bc");
    EXPECT_EQ(rows[1][14], "Stra\u00dfe, \"Nord\"");
    EXPECT_EQ(rows[1][15], "\u00a2 Kosten");
    EXPECT_EQ(rows[1][16], "\u00a3/m\u00b2");
    // Quoted where a comma or a quote stands in the field.
    EXPECT_NE(out.text().find(",\"Stra\u00dfe, \"\"Nord\"\"\","), std::string::npos);
    // The parser undoes JSON's escapes, so the quotes and the backslash must come back as plain
    // characters.
    ASSERT_EQ(exportAs(ExportFormat::Json, "T.DAT"), 0);
    const nlohmann::json json = nlohmann::json::parse(out.text());
    EXPECT_EQ(json["project"], "Stra\u00dfe, \"Nord\"");
    EXPECT_EQ(json["components"][0]["name"], "Gr\u00fcn \u2588\u2592");
    EXPECT_EQ(json["components"][1]["name"], "C:\\dir cost\u263a\u25cb\u25bc");
}

// Without components an export succeeds as --compute does, says nothing on standard error,
// and still gives the header texts: on the total's row, whose numbers are empty, in CSV.
TEST_F(Export, NoComponentsGivesTheHeaderAndNoTotal) {
    writeFile("NONE.DAT", dataFile({"KAVREN89.2", "Empty", "Nothing", "kg", "0.50"}));
    ASSERT_EQ(exportAs(ExportFormat::Csv, "NONE.DAT"), 0);
    const Table rows = readCsv(out.text());
    ASSERT_EQ(rows.size(), 3u);
    // The twelve empty fields are columns 2 to 13, from min to F0. The dependency keeps the file's
    // spelling, 0.50, while the value used is written as 0.5.
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"total", "Total", "", "", "", "", "", "", "", "", "", "",
                                        "", "", "Empty", "Nothing", "kg", "0.50", "0.5"}));
    EXPECT_EQ(rows[2],
              (std::vector<std::string>{"total exact", "Total", "", "", "", "", "", "", "", "", "",
                                        "", "", "", "Empty", "Nothing", "kg", "0.50", "0.5"}));
    EXPECT_EQ(errors.text(), "");
    ASSERT_EQ(exportAs(ExportFormat::Json, "NONE.DAT"), 0);
    EXPECT_EQ(errors.text(), "");
    const nlohmann::json json = nlohmann::json::parse(out.text());
    EXPECT_EQ(json["project"], "Empty");
    EXPECT_EQ(json["dependency"], 0.5);
    EXPECT_EQ(json["dependency_used"], 0.5);
    EXPECT_TRUE(json["components"].empty());
    // The keys stay present with null, where the CSV keeps the rows with empty numbers.
    EXPECT_TRUE(json["total"].is_null());
    EXPECT_TRUE(json["total_exact"].is_null());
}

// The computation serves as the reference: its exit code and messages are recorded first, then
// both exports must repeat them. A change to a refusal's wording therefore needs no change here,
// provided both commands share it.
TEST_F(Export, RefusalsAreThoseOfComputeWithNothingOnStandardOutput) {
    struct Case {
        std::string what;
        std::string name;
        std::string bytes;  // of the file NAME, when there is one
    };
    // clang-format off
    const Case cases[] = {
        {"no such file", "MISSING.DAT", ""},
        {"not a data file", "TEXT.DAT", "not a data file\r\n"},
        {"a name too long", std::string(41, 'L'), ""},
        {"an empty name", "", ""},
        {"more than 992 components", "HUGE.DAT", manyComponents(993)},
        {"a bad number", "BAD.DAT", dataFile({"KAVREN89.2", "P", "A", "U", "0.5", "Part", "1,5", "2", "3"})},
        {"an output name that is the data file's", "PLAN.KVL", dataFile({"KAVREN89.2", "P", "A", "U", "0.5"})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        // Empty bytes mean that no file is made, which the missing file, the long name and the
        // empty name need.
        if (!c.bytes.empty()) {
            writeFile(c.name, c.bytes);
        }
        HeldText computeErrors;
        const int computeCode = computeFiles({c.name}, clock, computeErrors);
        // Without this check a case that both commands accept could pass as an agreed refusal. The
        // PLAN.KVL file has no components, which alone is no reason to refuse, so that case rests
        // on its name.
        EXPECT_NE(computeCode, 0);
        // Starts again from the data file alone, so anything the computation left can neither
        // affect the exports nor be counted at the end.
        removeFilesIn(".");
        if (!c.bytes.empty()) {
            writeFile(c.name, c.bytes);
        }
        for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Json}) {
            EXPECT_EQ(exportAs(format, c.name), computeCode);
            EXPECT_EQ(errors.text(), computeErrors.text());
            EXPECT_EQ(out.text(), "");
        }
        // Nothing is written beside the data file.
        EXPECT_EQ(filesIn(".").size(), c.bytes.empty() ? 0u : 1u);
    }
}

}  // namespace
}  // namespace kavren::test
