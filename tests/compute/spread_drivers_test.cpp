/*
 * Checks how the spread of a total is divided among its components and how the ranked list is cut
 * for display. The tests build an estimate table from pairs of name and standard deviation, rank
 * it with a dependency between 0 and 1, and compare names, order and shares. The last test passes
 * the ranking on to summariseDrivers, where the shown shares and the remainder must still make up
 * the whole.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "compute/estimate_table_fixture.h"
#include "compute/spread_drivers.h"

namespace kavren::test {
namespace {

double shareSum(const std::vector<SpreadDriver>& drivers) {
    return std::accumulate(drivers.begin(), drivers.end(), 0.0,
                           [](double sum, const SpreadDriver& d) { return sum + d.share; });
}

TEST(SpreadDrivers, SharesBlendVarianceAndStandardDeviation) {
    // Standard deviations 3 and 1: variance shares 0.9 and 0.1, standard deviation shares
    // 0.75 and 0.25.
    // clang-format off
    struct Case { double d; double first; double second; };
    // The dependency d weights the two kinds of share: (1 - d) * variance share + d * deviation
    // share, so at 0.5 Large gets 0.5 * 0.9 + 0.5 * 0.75 = 0.825.
    const Case cases[] = {{0, 0.9, 0.1}, {1, 0.75, 0.25}, {0.5, 0.825, 0.175}};
    // clang-format on
    for (const Case& c : cases) {
        const auto drivers =
            rankSpreadDrivers(estimatesWithDeviations({{"Small", 1}, {"Large", 3}}), c.d);
        // Stops the test here on a wrong size, since the lines below index both entries.
        ASSERT_EQ(drivers.size(), 2u);
        EXPECT_EQ(drivers[0].name, "Large");
        // The row is the place in the input counted from 1, not the rank: Large was given second.
        EXPECT_EQ(drivers[0].row, 2);
        EXPECT_NEAR(drivers[0].share, c.first, 1e-12) << c.d;
        EXPECT_NEAR(drivers[1].share, c.second, 1e-12) << c.d;
        EXPECT_NEAR(shareSum(drivers), 1, 1e-12);
        EXPECT_EQ(drivers[0].standardDeviation, 3);
    }
}

TEST(SpreadDrivers, OrderTiesAndPoints) {
    // Variances sum to 10 and deviations to 6, so B and E each get 0.7 * 0.4 + 0.3 * 2 / 6 = 0.38,
    // A and C 0.12, and D 0.
    const auto drivers = rankSpreadDrivers(
        estimatesWithDeviations({{"A", 1}, {"B", 2}, {"C", 1}, {"D", 0}, {"E", 2}}), 0.3);
    std::string order;
    for (const SpreadDriver& d : drivers) {
        order += d.name;
    }
    EXPECT_EQ(order, "BEACD");  // equal shares in file order
    EXPECT_NEAR(shareSum(drivers), 1, 1e-12);
    EXPECT_EQ(drivers.back().share, 0);
    // Nothing uncertain: no share at all, the file's order.
    const auto none = rankSpreadDrivers(estimatesWithDeviations({{"P", 0}, {"Q", 0}}), 0.5);
    EXPECT_EQ(none[0].name, "P");
    // With a zero total the shares must be 0, not the NaN of 0 / 0.
    EXPECT_EQ(shareSum(none), 0);
    // One component: all of the spread.
    EXPECT_EQ(rankSpreadDrivers(estimatesWithDeviations({{std::string(35, 'n'), 4}}), 1)[0].share,
              1);
}

TEST(SpreadDrivers, TheFirstTwentyAndTheRest) {
    // clang-format off
    struct Case { int components; std::size_t shown; int rest; };
    // The counts sit on both sides of the limit of twenty: 20 leaves no rest, 21 leaves one.
    const Case cases[] = {{1, 1, 0}, {20, 20, 0}, {21, 20, 1}, {992, 20, 972}};
    // clang-format on
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, double>> rows;
        for (int i = 0; i < c.components; ++i) {
            std::string name = "C";
            name += std::to_string(i + 1);
            // Deviations cycle through 1 to 7, so larger tables hold many ties and arrive
            // unsorted.
            rows.push_back({name, 1.0 + i % 7});
        }
        const auto ranked = rankSpreadDrivers(estimatesWithDeviations(rows), 0.5);
        const DriverSummary summary = summariseDrivers(ranked);
        EXPECT_EQ(summary.shown.size(), c.shown) << c.components;
        EXPECT_EQ(summary.restCount, c.rest);
        EXPECT_NEAR(shareSum(summary.shown) + summary.restShare, 1, 1e-9);
        for (std::size_t i = 1; i < summary.shown.size(); ++i) {
            EXPECT_GE(summary.shown[i - 1].share, summary.shown[i].share);
        }
    }
}

}  // namespace
}  // namespace kavren::test
