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
#include "compute/run_reals.h"
#include "number/reference_shortest_text.h"
#include "number/shortest_real_text.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

class ShortestTextOfRuns : public InTemporaryDirectory {};

TEST_F(ShortestTextOfRuns, EveryComputedNumberOfTheTestsDataFilesKeepsItsDigits) {
    const std::vector<fs::path> files = testDataFiles();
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
