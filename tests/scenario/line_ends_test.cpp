// Data files whose lines end with LF alone, as scripts write them, or with a mixture of
// CR LF, CR and LF: the editor, S in the main menu and --compute read them as the same lines
// as the CR LF file, and the editor saves them back with CR LF.
#include <cctype>

#include "base/text_output.h"
#include "editing_fixture.h"
#include "shell/batch_computation.h"

namespace kavren::test {
namespace {

std::string golden(const std::string& name) {
    return readBytes(std::string(KAVREN_TESTS_DIR) + "/compute/data/" + name);
}

// The golden file with its line ends taken in turn from `ends`.
std::string withLineEnds(const std::string& crlf, const std::vector<std::string>& ends) {
    std::string bytes;
    std::size_t line = 0;
    for (std::size_t from = 0; from < crlf.size();) {
        const std::size_t end = crlf.find("\r\n", from);
        bytes += crlf.substr(from, end - from) + ends[line++ % ends.size()];
        from = end + 2;
    }
    return bytes;
}

struct LineEnds {
    const char* what;
    std::vector<std::string> ends;
};

// clang-format off
const LineEnds Variants[] = {
    {"LF alone", {"\n"}},
    {"LF, CR and CR LF in turn", {"\n", "\r", "\r\n"}},
    {"first line CR LF, the rest LF", {"\r\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n",
                                       "\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n"}},
};
// clang-format on

class LineEndsScenario : public Editing, public ::testing::WithParamInterface<LineEnds> {
  protected:
    std::string bytes() const { return withLineEnds(golden("TWELVE.DAT"), GetParam().ends); }
};

TEST_P(LineEndsScenario, TheEditorLoadsTheLinesAndSavesThemWithCrLf) {
    writeFile("TWELVE.DAT", bytes());
    openExisting("twelve.dat");
    const std::size_t header = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(screenText(shownAt(header), 1, 24),
              headerPageText("TWELVE.DAT", "North Depot", "Construction cost", "kEUR", "0.25"));
    EXPECT_EQ(contentOf("TWELVE.DAT"), golden("TWELVE.DAT"));
}

TEST_P(LineEndsScenario, SAndComputeWriteTheOutputsOfTheCrLfFile) {
    writeFile("TWELVE.DAT", bytes());
    device.type("twelve.dat\rs");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("TWELVE.KVL"), golden("TWELVE.KVL"));
    EXPECT_EQ(contentOf("TWELVE.AGG"), golden("TWELVE.AGG"));

    removeFilesIn(".");
    writeFile("TWELVE.DAT", bytes());
    HeldText errors;
    EXPECT_EQ(computeFiles({"TWELVE.DAT"}, clock, errors), 0);
    EXPECT_EQ(contentOf("TWELVE.KVL"), golden("TWELVE.KVL"));
    EXPECT_EQ(contentOf("TWELVE.AGG"), golden("TWELVE.AGG"));
    EXPECT_EQ(contentOf("TWELVE.DAT"), bytes());
}

INSTANTIATE_TEST_SUITE_P(Variants, LineEndsScenario, ::testing::ValuesIn(Variants),
                         [](const ::testing::TestParamInfo<LineEnds>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.what)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace kavren::test
