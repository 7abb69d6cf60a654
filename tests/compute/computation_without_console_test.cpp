// The computation run in-process as the batch mode runs it: no console at all, only a
// display that records what the run reports, and the files it leaves.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/program_end.h"
#include "base/text_output.h"
#include "compute/line_display.h"
#include "compute/run_computation.h"
#include "compute_files.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

// Each call of the run as a word, the names where a call has them; a call repeated is
// written once with its count ("read*3").
class RecordingDisplay : public RunDisplay {
  public:
    void runStarted() override { note("start"); }
    void stillReading() override {}  // as often as the reading's blocks come
    void componentRead() override { note("read"); }
    void writingStarted() override { note("writing"); }
    void componentWritten() override { note("row"); }
    void filesWriting() override { note("files"); }
    void outputsWritten(const OutputNames& names) override {
        note("written " + names.summaryFileName + " " + names.aggregationFileName);
    }
    void noComponents() override { note("none"); }
    // The reason for the refusal is left out of the note, so these tests pin down that names were
    // refused and which, but not why.
    void outputNamesRefused(const OutputNames& names, OutputRefusal) override {
        note("refused " + names.summaryFileName + " " + names.aggregationFileName);
    }
    void tooManyComponents() override { note("too many"); }

    // Joins the notes with single spaces in the order they came; a count is added only above 1, so
    // two reads give "read*2" and one gives "read".
    std::string calls() const {
        std::string text;
        for (const auto& [word, count] : calls_) {
            if (!text.empty()) {
                text += ' ';
            }
            text += word;
            if (count > 1) {
                text += '*';
                text += std::to_string(count);
            }
        }
        return text;
    }

  private:
    // Merges only with the note just before it. A word that returns after another one starts a new
    // entry, so the text keeps the order of the calls.
    void note(const std::string& word) {
        if (!calls_.empty() && calls_.back().first == word) {
            ++calls_.back().second;
        } else {
            calls_.emplace_back(word, 1);
        }
    }

    std::vector<std::pair<std::string, int>> calls_;
};

// Builds a data file of any length: five header lines, then a name, minimum, mode and maximum per
// component. With 993 it goes one past the limit, and the run must stop after 992 reads, before
// any writing.
std::string components(int count) {
    std::string bytes = "KAVREN89.2\r\nP\r\nA\r\nU\r\n0\r\n";
    for (int k = 0; k < count; ++k) {
        bytes += "c\r\n1\r\n2\r\n3\r\n";
    }
    return bytes;
}

// One run with its expected outcome as seen through both displays: calls belongs to
// RecordingDisplay, lines to LineDisplay. The exit code and the files left must be the same
// whichever display is used.
struct RunCase {
    const char* what;
    std::string dataFileName;
    std::string bytes;
    int exitCode;
    std::string calls;  // what the recording display saw
    std::string lines;  // what the batch mode's line display writes
    std::set<std::string> files;
};

// Has to stand above RunCases, which copies it: objects of one source file are initialised in the
// order of their definitions.
const std::string TwoComponents =
    dataFile("0.5", {{"First", "0", "5", "10"}, {"Second", "1", "2", "3"}});

// clang-format off
const RunCase RunCases[] = {
    {"two components", "TWO.DAT", TwoComponents, ExitOrderly,
     "start read*2 writing row*2 files written TWO.KVL TWO.AGG",
     "Computing TWO.DAT\n  Output summary file : TWO.KVL\nAggregation data file : TWO.AGG\n",
     {"TWO.AGG", "TWO.DAT", "TWO.KVL"}},
    {"no component", "NONE.DAT", dataFile("0", {}), ExitOrderly,
     "start files none",
     "Computing NONE.DAT\n*** No Components ***\n",
     {"NONE.AGG", "NONE.DAT", "NONE.KVL"}},
    {"a data file named as its own report", "R.KVL", TwoComponents, ExitRefused,
     "start refused R.KVL R.AGG",
     "Computing R.KVL\n*** Output file names not usable ***\n  Output summary file : R.KVL\n"
     "Aggregation data file : R.AGG\nThey must differ from each other and from the data file.\n"
     "Rename the data file; no file was written.\n",
     {"R.KVL"}},
    {"more than 992 components", "BIG.DAT", components(993), ExitRefused,
     "start read*992 too many",
     "Computing BIG.DAT\n*** More than 992 components ***\n"
     "KAVREN computes at most 992 components; no file was written.\n",
     {"BIG.DAT"}},
};
// clang-format on

class ComputationWithoutConsole : public InTemporaryDirectory {
  protected:
    // A fixed time, so that nothing a run takes from the clock can vary between runs; the byte
    // comparison with the expected files relies on it.
    FixedClock clock{ClockReading{2026, 12, 21, 9, 5, 7}};
};

TEST_F(ComputationWithoutConsole, RecordingDisplaySeesTheRunAndTheFilesAreLeft) {
    for (const RunCase& c : RunCases) {
        SCOPED_TRACE(c.what);
        // The cases share one directory and the files are compared as a complete set, so what an
        // earlier case left would make the next one fail.
        removeFilesIn(".");
        writeFile(c.dataFileName, c.bytes);
        RecordingDisplay display;
        EXPECT_EQ(computeDataFile(display, clock, c.dataFileName), c.exitCode);
        EXPECT_EQ(display.calls(), c.calls);
        // The whole set is compared, so a refused run must leave its data file alone, without even
        // a partial report beside it.
        EXPECT_EQ(filesIn("."), c.files);
        // Matters most for R.KVL, where the report would have the data file's own name and writing
        // it would destroy the input.
        EXPECT_EQ(contentOf(c.dataFileName), c.bytes);
    }
}

TEST_F(ComputationWithoutConsole, LineDisplayWritesTheBatchModesLines) {
    for (const RunCase& c : RunCases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile(c.dataFileName, c.bytes);
        HeldText out;
        // The display is given the data file's name at the start, since its lines open with that
        // name and none of the calls recorded above carries it.
        LineDisplay display(out, c.dataFileName);
        EXPECT_EQ(computeDataFile(display, clock, c.dataFileName), c.exitCode);
        EXPECT_EQ(out.text(), c.lines);
        EXPECT_EQ(filesIn("."), c.files);
    }
}

TEST_F(ComputationWithoutConsole, TheReportAndAggregationFileAreTheGoldenOnes) {
    for (const std::string base : {"ONE", "TWELVE", "MANY37", "NONE"}) {
        SCOPED_TRACE(base);
        // The input is copied into the temporary directory so that the outputs land there and not
        // among the expected files. No clearing is needed between rounds, as each base has its own
        // file names.
        writeFile(base + ".DAT", expectedFile(base + ".DAT"));
        RecordingDisplay display;
        EXPECT_EQ(computeDataFile(display, clock, base + ".DAT"), ExitOrderly);
        // Both sides are read in binary, so line ends count too. A missing file reads as empty
        // text, but expectedFile reports a missing expected file itself, so two absent files
        // cannot pass as equal.
        EXPECT_EQ(contentOf(base + ".KVL"), expectedFile(base + ".KVL"));
        EXPECT_EQ(contentOf(base + ".AGG"), expectedFile(base + ".AGG"));
    }
}

}  // namespace
}  // namespace kavren::test
