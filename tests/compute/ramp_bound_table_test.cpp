// The ramp's bound table is written out in the source; each entry must be what its
// definition gives, to the bit (a changed entry changes where the exact total's series is
// cut, and so its digits), and it must bound the ramp's characteristic function.
#include "compute/ramp_bound_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <vector>

namespace kavren {
namespace {

constexpr std::size_t TableSize = RampBoundTable.size();

double rampTail(double x) {
    return 2 * (x + 2) / (x * x);
}

// The table from its definition: on each step the least of the variance's bound and the
// closed form's, raised by a part in 10^12 and cut at 1, then never growing.
std::vector<double> tableByDefinition() {
    std::vector<double> bound(TableSize);
    const double pi = std::acos(-1.0);
    const double variancePeak = std::sqrt(6.0);
    for (std::size_t j = 0; j < TableSize; ++j) {
        const double lo = static_cast<double>(j) / RampBoundStepsPerUnit;
        const double hi = static_cast<double>(j + 1) / RampBoundStepsPerUnit;
        double best = std::numeric_limits<double>::infinity();
        if (lo <= variancePeak) {
            best = std::sqrt(1 - lo * lo * (1 - lo * lo / 12) / 18);
        }
        if (lo > 0) {
            // 1 - cos x rises on [0, pi], falls on [pi, 2 pi], ...; x - sin x rises.
            const bool holdsOddPi = std::floor((hi / pi + 1) / 2) > std::floor((lo / pi + 1) / 2);
            const double cosPart = holdsOddPi ? 2 : std::max(1 - std::cos(lo), 1 - std::cos(hi));
            const double sinPart = hi - std::sin(hi);
            best = std::min(best, 2 * std::hypot(cosPart, sinPart) / (lo * lo));
        }
        bound[j] = std::min(1.0, best * (1 + 1e-12));
    }
    double later = rampTail(RampBoundTableEnd);
    for (std::size_t j = TableSize; j-- > 0;) {
        later = bound[j] = std::max(bound[j], later);
    }
    return bound;
}

TEST(RampBoundTable, EveryEntryIsItsDefinitionToTheBit) {
    ASSERT_EQ(TableSize, static_cast<std::size_t>(RampBoundTableEnd * RampBoundStepsPerUnit));
    const std::vector<double> expected = tableByDefinition();
    for (std::size_t j = 0; j < TableSize; ++j) {
        char text[32];
        std::snprintf(text, sizeof text, "%a", expected[j]);
        EXPECT_EQ(RampBoundTable[j], expected[j]) << "entry " << j << " should be " << text;
    }
}

// |2 (A + iB)| at points of every step, from the closed form in long double: never above
// the step's entry.
TEST(RampBoundTable, BoundsTheRampOnEveryStep) {
    for (std::size_t j = 0; j < TableSize; ++j) {
        for (const long double within : {0.0L, 0.25L, 0.5L, 0.999L}) {
            const long double x = (static_cast<long double>(j) + within) / RampBoundStepsPerUnit;
            if (x == 0) {
                continue;
            }
            const std::complex<long double> ramp =
                2.0L *
                (std::complex<long double>(1, x) - std::exp(std::complex<long double>(0, x))) /
                (x * x);
            EXPECT_LE(static_cast<double>(std::abs(ramp)), RampBoundTable[j])
                << "x " << static_cast<double>(x);
        }
    }
    for (std::size_t j = 1; j < TableSize; ++j) {
        EXPECT_LE(RampBoundTable[j], RampBoundTable[j - 1]) << "entry " << j;
    }
}

}  // namespace
}  // namespace kavren
