// Every number a run computes from the data files of the tests (the golden files' and the
// fuzzers' seeds), as --export writes it: the shortest text's digits, and the text, are the
// ones that writing and reading back each candidate gave (tests/number/reference_shortest_text.h).
#include <gtest/gtest.h>

#include <vector>

#include "compute/run_reals.h"
#include "number/shortest_text_comparison.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

class ShortestTextOfRuns : public InTemporaryDirectory {};

TEST_F(ShortestTextOfRuns, EveryComputedNumberOfTheTestsDataFilesKeepsItsDigits) {
    int runs = 0;
    int numbers = 0;
    for (const auto& [file, run] : runsOfTestDataFiles()) {
        SCOPED_TRACE(file.string());
        ++runs;
        for (const Real value : realsOf(run)) {
            expectSameDigits(value);
            ++numbers;
        }
    }
    // The golden files alone hold several runs with components.
    EXPECT_GE(runs, 5);
    EXPECT_GT(numbers, 100);
}

}  // namespace
}  // namespace kavren::test
