// Every number a run computes from the data files of the tests (the golden files' and the
// fuzzers' seeds) keeps the texts it had before the report's digits were taken straight from
// the significand (tests/number/reference_number_text.h), and every triangle of those files
// keeps the fractiles of the former expressions (reference_estimate.h).
#include <gtest/gtest.h>

#include <vector>

#include "compute/reference_estimate.h"
#include "compute/run_reals.h"
#include "number/number_text_comparison.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

class NumberTextOfRuns : public InTemporaryDirectory {};

TEST_F(NumberTextOfRuns, EveryComputedNumberOfTheTestsDataFilesKeepsItsTextsAndFractiles) {
    int runs = 0;
    int numbers = 0;
    for (const auto& [file, run] : runsOfTestDataFiles()) {
        SCOPED_TRACE(file.string());
        ++runs;
        for (const ComponentEstimate& c : run.table) {
            const std::array<Real, 5> former =
                reference::triangleFractiles(c.minimum, c.mode, c.maximum);
            for (std::size_t i = 0; i < former.size(); ++i) {
                ASSERT_EQ(c.fractiles[i + 1].toDouble(), former[i].toDouble())
                    << c.name.view() << " " << i;
            }
        }
        for (const Real value : realsOf(run)) {
            expectSameTexts(value.toDouble());
            ++numbers;
        }
    }
    // The golden files alone hold several runs with components.
    EXPECT_GE(runs, 5);
    EXPECT_GT(numbers, 100);
}

}  // namespace
}  // namespace kavren::test
