// kavren --import of a JSON file, as the JSON export writes it or a script writes its shape:
// the data file bytes each gives, the options over its members, and the faults as the user
// reads them (where in the file each is), with nothing written; the size beyond which a JSON
// file is not read.
#include <algorithm>

#include "data/files.h"
#include "import_fixture.h"
#include "support/fault_plan.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

class JsonImport : public Import {
  protected:
    int importJson(const std::string& json, ImportRequest request = {}) {
        return import(json, "OUT.DAT", std::move(request), "in.json");
    }
};

// A JSON file of these components, each the members inside its braces.
std::string withComponents(const std::vector<std::string>& components,
                           const std::string& header = "") {
    std::string json = "{" + header + "\"components\": [";
    for (std::size_t i = 0; i < components.size(); ++i) {
        json += (i > 0 ? ", {" : "{") + components[i] + "}";
    }
    return json + "]}";
}

const std::string A123 = R"("name": "A", "min": 1, "mode": 2, "max": 3)";
const std::vector<std::string> ab = {"A", "1", "2", "3", "B", "4", "5", "6"};

TEST_F(JsonImport, MakesTheDataFileOfEachJsonFile) {
    struct Case {
        const char* what;
        std::string json;
        std::string dataFile;  // the data file's bytes
    };
    // clang-format off
    const Case cases[] = {
        {"the shape a script writes",
         withComponents({A123, R"("name": "B", "min": 4, "mode": 5, "max": 6)"}), withHead(ab)},
        {"the header's members",
         withComponents({A123}, R"("project": "Stra\u00dfe, \"Nord\"", "assessment": "  Cost; 2026 ", "units": "k£", "dependency": 0.250, )"),
         dataFile({"KAVREN89.2", "Stra\xe1" "e, \"Nord\"", "  Cost; 2026 ", "k\x9c", "0.250", "A", "1", "2", "3"})},
        {"empty header texts and an integer dependency",
         withComponents({A123}, R"("project": "", "assessment": "", "units": "", "dependency": 1, )"),
         dataFile({"KAVREN89.2", "", "", "", "1", "A", "1", "2", "3"})},
        {"numbers as they stand in the file",
         withComponents({R"("name": "Exponents", "min": 1e3, "mode": 1.5E+3, "max": 2000.0)",
                         R"("name": "As Python writes them", "min": 1e-05, "mode": 0.50, "max": 1e+18)",
                         R"("name": "Zeros", "min": -0.0, "mode": -0, "max": 0)"}),
         withHead({"Exponents", "1e3", "1.5E+3", "2000.0", "As Python writes them", "1e-05", "0.50",
                   "1e+18", "Zeros", "-0.0", "0", "0"})},
        {"the data file's texts beside the numbers",
         withComponents({R"("name": "S", "min": 2, "min_text": "+2", "mode": 7, "mode_text": "007", "max": 7.5, "max_text": "007.50")"},
                        R"("dependency": 0.5, "dependency_text": "+0.5", )"),
         dataFile({"KAVREN89.2", "", "", "", "+0.5", "S", "+2", "007", "007.50"})},
        {"a text beside a number that a script has changed since, or that is no string",
         withComponents({R"("name": "S", "min": 3, "min_text": "+2", "mode": 4, "mode_text": 4, "max": 5, "max_text": "x")"},
                        R"("dependency": 0.25, "dependency_text": "+0.5", )"),
         dataFile({"KAVREN89.2", "", "", "", "0.25", "S", "3", "4", "5"})},
        {"every other member passed over, however deep, and the export's own",
         R"({"row": 1, "total": {"name": "T", "min": 9}, "total_exact": null, "dependency_used": 1,
             "notes": [{"components": [{"name": "N", "min": 1, "mode": 1, "max": 1}]}],
             "components": [{"row": 7, "name": "A", "min": 1, "extra": {"name": "X", "min": [5]},
                             "mode": 2, "project": "Q", "max": 3, "mean": 2, "F50": 2}]})",
         withHead({"A", "1", "2", "3"})},
        {"members in any order", R"({"components": [{"max": 3, "mode": 2, "min": 1, "name": "A"}], "units": "U"})",
         dataFile({"KAVREN89.2", "", "", "U", "0.0", "A", "1", "2", "3"})},
        {"a byte order mark, blanks and line ends around the object",
         "\xEF\xBB\xBF \r\n\t" + withComponents({A123}) + "\r\n\r\n", withHead({"A", "1", "2", "3"})},
        {"as jq prints it",
         "{\n  \"project\": \"P\",\n  \"components\": [\n    {\n      \"name\": \"A\",\n      \"min\": 1,\n"
         "      \"mode\": 2,\n      \"max\": 3\n    }\n  ]\n}\n",
         dataFile({"KAVREN89.2", "P", "", "", "0.0", "A", "1", "2", "3"})},
        {"names with their blanks, escapes and the glyphs of control codes",
         withComponents({R"("name": "  around  ", "min": 1, "mode": 2, "max": 3)",
                         R"("name": " ", "min": 1, "mode": 2, "max": 3)",
                         R"("name": "Gr\u00fcn \u2591", "min": 1, "mode": 2, "max": 3)",
                         R"("name": "Tab○here☺⌂←§", "min": 1, "mode": 2, "max": 3)",
                         R"("name": "two\nlines\r\nhere", "min": 1, "mode": 2, "max": 3)",
                         "\"name\": \"" + std::string(35, 'n') + "\", \"min\": 1, \"mode\": 2, \"max\": 3"}),
         withHead({"  around  ", "1", "2", "3", " ", "1", "2", "3", "Gr\x81n \xb0", "1", "2", "3",
                   "Tab\there\x01\x7f\x1b\x15", "1", "2", "3", "two lines here", "1", "2", "3",
                   std::string(35, 'n'), "1", "2", "3"})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        ASSERT_EQ(importJson(c.json), 0) << errors.text();
        EXPECT_EQ(errors.text(), "");
        EXPECT_EQ(contentOf("OUT.DAT"), c.dataFile);
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"OUT.DAT", "in.json"}));
    }
}

// The options override the object's members, which are then not read at all; --keep-total
// changes nothing and says so.
TEST_F(JsonImport, TheOptionsOverTheMembers) {
    const std::string json = withComponents(
        {A123},
        R"("project": 7, "assessment": "From the file", "units": null, "dependency": "x", )");
    ImportRequest request;
    request.projectName = "North";
    request.units = "kEUR";
    request.dependency = "0.5";
    ASSERT_EQ(importJson(json, request), 0) << errors.text();
    EXPECT_EQ(errors.text(), "");
    EXPECT_EQ(contentOf("OUT.DAT"), dataFile({"KAVREN89.2", "North", "From the file", "kEUR", "0.5",
                                              "A", "1", "2", "3"}));

    request = {};
    request.keepTotal = true;
    request.replace = true;
    ASSERT_EQ(
        importJson(withComponents({A123, R"("name": "Total", "min": 4, "mode": 5, "max": 6)"}),
                   request),
        0)
        << errors.text();
    EXPECT_EQ(errors.text(),
              "kavren: --keep-total has no effect on a JSON file: it has no total rows, and every "
              "component of its list is imported\n");
    EXPECT_EQ(contentOf("OUT.DAT"), withHead({"A", "1", "2", "3", "Total", "4", "5", "6"}));
}

TEST_F(JsonImport, ReportsEveryFaultWhereItIsAndWritesNothing) {
    struct Case {
        const char* what;
        std::string json;
        std::string messages;
    };
    std::string tooMany, manyFaults, manyMessages;
    {
        std::vector<std::string> components(993, A123),
            faulty(25, R"("name": "A", "min": 1, "mode": 2, "max": 1.5e18)");
        tooMany = withComponents(components);
        manyFaults = withComponents(faulty);
        for (int i = 0; i < 20; ++i) {
            manyMessages += "in.json: components[" + std::to_string(i) +
                            "].max: Max. '1.5e18' is too big: the limit is 1.0e18\n";
        }
        manyMessages += "in.json: ... and 5 more faults\n";
    }
    const std::string value = R"("min": 1, "mode": 2, "max": 3)";
    // clang-format off
    const Case cases[] = {
        // The shape.
        {"no list of components", R"({"project": "P"})", "in.json: components: missing (a list of components is needed)\n"},
        {"components that are no list", R"({"components": {"name": "A"}})", "in.json: components: a list of components is needed, not an object\n"},
        {"an empty list", R"({"components": []})", "in.json: components: the list holds no component\n"},
        {"entries that are no objects", R"({"components": [1, "A", null, true, [{}]]})",
         "in.json: components[0]: an object is needed, not a number\nin.json: components[1]: an object is needed, not a string\n"
         "in.json: components[2]: an object is needed, not null\nin.json: components[3]: an object is needed, not true\n"
         "in.json: components[4]: an object is needed, not a list\n"},
        {"members missing", withComponents({"", R"("name": "B")"}),
         "in.json: components[0].name: missing (a string is needed)\nin.json: components[0].min: missing (a number is needed)\n"
         "in.json: components[0].mode: missing (a number is needed)\nin.json: components[0].max: missing (a number is needed)\n"
         "in.json: components[1].min: missing (a number is needed)\nin.json: components[1].mode: missing (a number is needed)\n"
         "in.json: components[1].max: missing (a number is needed)\n"},
        {"members of the wrong kind", withComponents({R"("name": 1, "min": "1", "mode": null, "max": false)"}),
         "in.json: components[0].name: a string is needed, not a number\nin.json: components[0].min: a number is needed, not a string\n"
         "in.json: components[0].mode: a number is needed, not null\nin.json: components[0].max: a number is needed, not false\n"},
        {"the header's members of the wrong kind",
         withComponents({A123}, R"("project": 1, "assessment": null, "units": ["u"], "dependency": "0.5", )"),
         "in.json: project: a string is needed, not a number\nin.json: assessment: a string is needed, not null\n"
         "in.json: units: a string is needed, not a list\nin.json: dependency: a number is needed, not a string\n"},
        {"members named twice", withComponents({R"("name": "A", "name": "B", )" + value + R"(, "max": 4)"}, R"("project": "P", "project": "Q", )"),
         "in.json: project: named more than once\nin.json: components[0].name: named more than once\n"
         "in.json: components[0].max: named more than once\n"},
        {"993 components", tooMany, "in.json: components[992]: more than 992 components\n"},
        // The editor's rules.
        {"no name", withComponents({R"("name": "", )" + value}), "in.json: components[0].name: the component has no name\n"},
        {"a name of 36 characters", withComponents({"\"name\": \"" + std::string(36, 'n') + "\", " + value}),
         "in.json: components[0].name: the name has 36 characters; at most 35\n"},
        {"a character outside code page 437", withComponents({R"("name": "Euro \u20ac", )" + value}),
         "in.json: components[0].name: the name holds '\u20ac', which has no code page 437 form\n"},
        {"a control character", withComponents({R"("name": "A\tB", )" + value}),
         "in.json: components[0].name: the name holds '\\x09', a control character\n"},
        {"code 26, which ends a data file", withComponents({R"("name": "A\u2192B", )" + value}),
         "in.json: components[0].name: the name holds '\u2192', code 26, which a line of a data file cannot hold\n"},
        {"a number of more than 10 characters", withComponents({R"("name": "A", "min": 0.30000000000000004, "mode": 1, "max": 2)"}),
         "in.json: components[0].min: Min. '0.30000000000000004' has more than 10 characters\n"},
        {"a number too big", withComponents({R"("name": "A", "min": 1, "mode": 2, "max": 1.1e18)"}),
         "in.json: components[0].max: Max. '1.1e18' is too big: the limit is 1.0e18\n"},
        {"an integer beyond 64 bits", withComponents({R"("name": "A", "min": -123456789012345678901234, "mode": 2, "max": 3)"}),
         "in.json: components[0].min: Min. '-123456789012345678901234' has more than 10 characters\n"},
        {"parameters that decrease", withComponents({R"("name": "A", "min": 3, "mode": 2.5, "max": 1)"}),
         "in.json: components[0]: Min. '3', Mode '2.5', Max. '1': parameters can't decrease (Min. <= Mode <= Max.)\n"},
        {"the text beside a number, held to the same rules", withComponents({R"("name": "A", "min": 2, "min_text": "+0000000002", "mode": 2, "max": 3)"}),
         "in.json: components[0].min_text: Min. '+0000000002' has more than 10 characters\n"},
        {"the header's texts", withComponents({A123}, "\"project\": \"" + std::string(61, 'p') + "\", \"dependency\": 1.5, "),
         "in.json: the project has 61 characters; at most 60\nin.json: the dependency '1.5' is not from 0 to 1\n"},
        {"faults in the file's order", withComponents({R"("name": "A", "min": 1, "mode": 2, "max": 3e18)", A123, R"("name": "", "min": 3, "mode": 2, "max": 1)"}, R"("units": 5, )"),
         "in.json: units: a string is needed, not a number\nin.json: components[0].max: Max. '3e18' is too big: the limit is 1.0e18\n"
         "in.json: components[2].name: the component has no name\n"},
        {"at most 20 faults, then how many more", manyFaults, manyMessages},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        EXPECT_EQ(importJson(c.json), 1);
        EXPECT_EQ(errors.text(), c.messages + "No file was written.\n");
        EXPECT_EQ(filesIn("."), std::set<std::string>{"in.json"});
    }
}

// A file that is not JSON is one fault on the line and at the column (in characters) where
// the parser stops (the end of a token it cannot take), in its words; nothing of it is
// imported.
TEST_F(JsonImport, AFileThatIsNotJsonIsOneFaultOnItsLineAndColumn) {
    struct Case {
        const char* what;
        std::string json;
        const char* place;  // "LINE: column COLUMN"
    };
    // clang-format off
    const Case cases[] = {
        {"a comma before the closing bracket", "{\"components\": [1,]}", "1: column 19"},
        {"a comma missing, on the third line", "{\"project\": \"P\",\n\"units\": \"U\"\n\"components\": []}", "3: column 12"},
        {"the column counted in characters", "{\"project\": \"Gr\u00f6\u00dfe\",, \"components\": []}", "1: column 21"},
        {"the byte order mark not counted", "\xEF\xBB\xBF{\"a\": x}", "1: column 7"},
        {"CR LF line ends", "{\r\n\"a\": 1,\r\n}", "3: column 1"},
        {"the end of the file, after its last line end", "{\"components\": [\n", "2: column 1"},
        {"the end of the file amid a line", "{\"components\": [", "1: column 17"},
        {"text after the object", "{\"components\": []} x", "1: column 20"},
        {"a byte that is no UTF-8", "{\"project\": \"Gr\u00f6\u00dfe\xff\"}", "1: column 19"},
        {"a tab inside a string", "{\"project\": \"a\tb\"}", "1: column 15"},
        {"a line end inside a string", "{\"project\": \"a\nb\"}", "1: column 15"},
        {"a number beyond a double", "{\"components\": [{\"min\": 1e400}]}", "1: column 29"},
        {"a comment", "{/* note */ \"components\": []}", "1: column 2"},
        {"single quotes", "{'components': []}", "1: column 2"},
        {"a second object", "{} {}", "1: column 4"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        EXPECT_EQ(importJson(c.json), 1);
        const std::string said = errors.text();
        const std::string head = std::string("in.json:") + c.place + ": not valid JSON: ";
        EXPECT_EQ(said.substr(0, head.size()), head) << said;
        // One fault, in the parser's words, and nothing else but the refusal.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
        EXPECT_GT(said.find('\n'), head.size() + 10) << said;
        EXPECT_TRUE(said.ends_with("\nNo file was written.\n")) << said;
        EXPECT_EQ(filesIn("."), std::set<std::string>{"in.json"});
    }
}

// A JSON file beyond JsonSizeLimit is not imported and read no further than that; a file of
// that size is read, and a CSV table of any size is.
TEST_F(JsonImport, AJsonFileBeyondTheLimitIsNotRead) {
    const std::string tooLarge =
        "in.json: larger than 16 MiB, far more than a JSON file of 992 components needs; it is "
        "not read\nNo file was written.\n";
    const ImportRequest request = [] {
        ImportRequest r;
        r.tableFile = "in.json";
        r.dataFile = "OUT.DAT";
        return r;
    }();
    struct Case {
        const char* what;
        std::uint64_t size;
        bool refused;
    };
    const Case cases[] = {
        {"the limit itself", JsonSizeLimit, false},
        {"a byte more", JsonSizeLimit + 1, true},
        {"four times the limit", 4 * std::uint64_t{JsonSizeLimit}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        // An object whose string runs on in zero bytes to the end of the file.
        writeSparseFile("in.json", "{\"project\": \"", c.size);
        const FaultPlan reads(0, true);
        errors.clear();
        EXPECT_EQ(importDataFile(request, LocaleCharset::utf8(), errors), 1);
        if (c.refused) {
            EXPECT_EQ(errors.text(), tooLarge);
        } else {
            EXPECT_TRUE(errors.text().starts_with("in.json:1: column 14: not valid JSON: "))
                << errors.text();
        }
        const auto readsOfTable =
            std::count_if(reads.seen().begin(), reads.seen().end(), [](const auto& operation) {
                return operation.kind == FileOperation::Read && operation.path.ends_with("in.json");
            });
        EXPECT_LE(static_cast<std::uint64_t>(readsOfTable),
                  JsonSizeLimit / InputFile::BlockSize + 2);
        EXPECT_EQ(filesIn("."), std::set<std::string>{"in.json"});
    }

    // A CSV table is no JSON file, whatever its size.
    removeFilesIn(".");
    std::string csv = "name,min,mode,max\nA,1,2,3\n";
    csv.append(JsonSizeLimit, ' ');
    EXPECT_EQ(import(csv + "\n"), 0) << errors.text();
    EXPECT_EQ(contentOf("OUT.DAT"), withHead({"A", "1", "2", "3"}));
}

}  // namespace
}  // namespace kavren::test
