#include <ostream>

#include "compute_fixture.h"

namespace kavren::test {
namespace {

// Data files whose expected report and aggregation file were laid out from the
// documented layout, not taken from the program.
struct GoldenCase {
    std::string base;
    int components;
    friend std::ostream& operator<<(std::ostream& out, const GoldenCase& c) {
        return out << c.base;
    }
};

class GoldenFiles : public ComputationRun, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenFiles, ReportAndAggregationFileMatchByteForByte) {
    const GoldenCase& c = GetParam();
    writeFile(c.base + ".DAT", expectedFile(c.base + ".DAT"));

    const RunEnd end = run(c.base + ".DAT");
    EXPECT_FALSE(end.runtimeError) << end.location;
    EXPECT_EQ(end.exitCode, 0);

    EXPECT_EQ(contentOf(c.base + ".KVL"), expectedFile(c.base + ".KVL"));
    EXPECT_EQ(contentOf(c.base + ".AGG"), expectedFile(c.base + ".AGG"));
    if (c.components > 0) {
        EXPECT_EQ(row(6), padded("Writing output " + marks(c.components)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Computation, GoldenFiles,
    ::testing::Values(GoldenCase{"ONE", 1},        // one uncertain component: d forced to 1
                      GoldenCase{"TWELVE", 12},    // all fractile cases, OUTPUT on the same page
                      GoldenCase{"THIRTEEN", 13},  // OUTPUT on a new page, d = 0
                      GoldenCase{"MANY37", 37},    // both sections break a page
                      GoldenCase{"FORMS",
                                 8},  // exponent forms, negative values, long name, 0.4 point
                      GoldenCase{"EMPTYEND", 3},  // an empty last line adds a component
                      GoldenCase{"FORCED", 13},   // one uncertain among points: header 1.000
                      GoldenCase{"NONE", 0}),     // no component: empty aggregation file
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.base; });

}  // namespace
}  // namespace kavren::test
