// kavren --import of a JSON file through the real binary: what --export=json prints of a data
// file imports back to the same data file, byte for byte, as the CSV export does; a file that
// is not JSON, or of the wrong shape, is refused with where it is, exit 1 and nothing
// written; an existing data file only with --replace; --keep-total said to change nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_process.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

class ImportJson : public ::testing::Test {
  protected:
    ProcessOutcome kavren(const std::vector<std::string>& arguments) const {
        return runProcess(KAVREN_BINARY, arguments, directory.path());
    }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(directory.file(name));
    }
    TempDir directory;
};

// Every number form the editor keeps, JSON's own and those it cannot write as they stand.
const std::string Forms =
    "KAVREN89.2\r\nForms, \"all\"\r\n  As typed \r\nk\x9c\r\n+0.250\r\n"
    "Plain\r\n0.5\r\n7\r\n12\r\nSigns\t\x01\r\n-3.25\r\n-0\r\n+2\r\n"
    "Exponents\r\n1.5E-3\r\n5.0e3\r\n1e5\r\nLeading zeros\r\n007\r\n007.50\r\n1.0e18\r\n"
    "Ten characters\r\n-1.2345e-5\r\n0.00000001\r\n1.23456E-7\r\n";

TEST_F(ImportJson, TheExportOfADataFileImportsBackToTheSameBytes) {
    // The data files of the computation's tests as the editor writes them (FORMS.DAT holds
    // what the editor never writes: a name beyond 35 characters, a number after a blank).
    std::vector<std::pair<std::string, std::string>> files = {{"forms.dat", Forms}};
    for (const char* name : {"FORCED", "MANY37", "ONE", "THIRTEEN", "TWELVE"}) {
        files.emplace_back(name + std::string(".DAT"), readBytes(std::string(KAVREN_TESTS_DIR) +
                                                                 "/compute/data/" + name + ".DAT"));
    }
    for (const auto& [name, bytes] : files) {
        for (const char* format : {"json", "csv"}) {
            SCOPED_TRACE(name + " as " + format);
            directory.write(name, bytes);
            const ProcessOutcome exported = kavren({std::string("--export=") + format, name});
            ASSERT_EQ(exported.exitCode, 0) << exported.errors;
            directory.write(std::string("export.") + format, exported.out);
            const ProcessOutcome imported =
                kavren({"--import", std::string("export.") + format, "copy.dat"});
            EXPECT_EQ(imported.exitCode, 0) << imported.errors;
            EXPECT_EQ(imported.out + imported.errors, "");
            EXPECT_EQ(directory.read("COPY.DAT"), bytes);
            std::filesystem::remove(directory.file("COPY.DAT"));
        }
    }
}

TEST_F(ImportJson, AFaultyFileIsRefusedWithWhereItIs) {
    struct Case {
        const char* what;
        std::string json;
        std::string said;
    };
    // clang-format off
    const Case cases[] = {
        {"no JSON", "{\"components\": [\n  {\"name\": \"A\", \"min\": 1, \"mode\": 2, \"max\": 3},\n]}\n",
         "in.json:3: column 1: not valid JSON: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal\n"},
        {"a value the editor refuses", "{\"components\": [{\"name\": \"A\", \"min\": 1, \"mode\": 2, \"max\": 3}, {\"name\": \"B\", \"min\": 1, \"mode\": 2, \"max\": 2e18}]}",
         "in.json: components[1].max: Max. '2e18' is too big: the limit is 1.0e18\n"},
        {"no list of components", "{\"project\": \"P\"}", "in.json: components: missing (a list of components is needed)\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        directory.write("in.json", c.json);
        const ProcessOutcome outcome = kavren({"--import", "in.json", "out.dat"});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.errors, c.said + "No file was written.\n");
        EXPECT_FALSE(exists("OUT.DAT"));
    }
}

TEST_F(ImportJson, AnExistingDataFileOnlyWithReplaceAndKeepTotalChangesNothing) {
    directory.write("in.json",
                    "{\"components\": [{\"name\": \"A\", \"min\": 1, \"mode\": 2, "
                    "\"max\": 3}, {\"name\": \"Total\", \"min\": 1, \"mode\": 2, "
                    "\"max\": 3}]}\n");
    const std::string old = "KAVREN89.2\r\n\r\n\r\n\r\n0.0\r\nOld\r\n1\r\n1\r\n1\r\n";
    directory.write("OUT.DAT", old);
    ProcessOutcome outcome = kavren({"--import", "in.json", "out.dat"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.errors, "OUT.DAT: exists; --replace replaces it\nNo file was written.\n");
    EXPECT_EQ(directory.read("OUT.DAT"), old);

    outcome = kavren({"--import", "--replace", "--keep-total", "in.json", "out.dat"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors,
              "kavren: --keep-total has no effect on a JSON file: it has no total rows, and every "
              "component of its list is imported\n");
    EXPECT_EQ(directory.read("OUT.DAT"),
              "KAVREN89.2\r\n\r\n\r\n\r\n0.0\r\nA\r\n1\r\n2\r\n3\r\n"
              "Total\r\n1\r\n2\r\n3\r\n");
}

}  // namespace
}  // namespace kavren::test
