// Every number a run computes from the data files of the tests (the golden files' and the
// fuzzers' seeds), as --export writes it: the shortest text's digits, and the text, are the
// ones that writing and reading back each candidate gave (tests/number/reference_shortest_text.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "base/program_end.h"
#include "compute/line_display.h"
#include "compute/run_computation.h"
#include "number/reference_shortest_text.h"
#include "number/shortest_real_text.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

// Every real of a computed run: the inputs, the estimates, the sums and the aggregate.
std::vector<Real> realsOf(const ComputedRun& run) {
    std::vector<Real> reals = {run.summary.dependency, run.summary.fileDependency,
                               run.summary.meanSum, run.summary.sdSum, run.summary.varianceSum};
    reals.insert(reals.end(), run.summary.fractileSums.begin(), run.summary.fractileSums.end());
    for (const ComponentEstimate& c : run.table) {
        reals.insert(reals.end(), {c.minimum, c.mode, c.maximum, c.mean, c.standardDeviation});
        reals.insert(reals.end(), c.fractiles.begin(), c.fractiles.end());
    }
    if (run.aggregate) {
        reals.insert(reals.end(), {run.aggregate->mean, run.aggregate->standardDeviation});
        reals.insert(reals.end(), run.aggregate->fractiles.begin(), run.aggregate->fractiles.end());
    }
    return reals;
}

class ShortestTextOfRuns : public InTemporaryDirectory {};

TEST_F(ShortestTextOfRuns, EveryComputedNumberOfTheTestsDataFilesKeepsItsDigits) {
    std::vector<fs::path> files;
    for (const fs::path& folder :
         {fs::path(KAVREN_TEST_DATA_DIR), fs::path(KAVREN_TESTS_DIR) / "fuzz/corpus/computation"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".KVL" && extension != ".AGG" && extension != ".py") {
                files.push_back(entry.path());
            }
        }
    }
    int runs = 0;
    int numbers = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        fs::copy_file(file, "RUN.DAT", fs::copy_options::overwrite_existing);
        std::ostringstream said;
        LineDisplay display(said, "RUN.DAT");
        ComputedRun run;
        try {
            if (computeRun(display, "RUN.DAT", run) != 0) {
                continue;  // refused: nothing is exported
            }
        } catch (const RuntimeError&) {
            continue;  // a fault of the file: nothing is exported either
        }
        ++runs;
        for (const Real value : realsOf(run)) {
            const ShortestDigits found = shortestRealDigits(value);
            const reference::RoundedDigits expected = reference::shortestDigits(value);
            ASSERT_EQ(found.digits, expected.digits) << std::hexfloat << value.toDouble();
            ASSERT_EQ(found.exponent, expected.exponent) << std::hexfloat << value.toDouble();
            ASSERT_EQ(found.negative, expected.negative) << std::hexfloat << value.toDouble();
            ASSERT_EQ(shortestText(value, ExponentDigits::Fewest).view(),
                      reference::exportedText(value))
                << std::hexfloat << value.toDouble();
            ++numbers;
        }
    }
    // The golden files alone hold several runs with components.
    EXPECT_GE(runs, 5);
    EXPECT_GT(numbers, 100);
}

}  // namespace
}  // namespace kavren::test
