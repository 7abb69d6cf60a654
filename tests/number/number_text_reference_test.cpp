// The number texts hold to the texts the program wrote before (kept in
// reference_number_text.h) byte for byte: every width and decimals count, on random reals
// of the whole range and on the values where rounding is closest to a change of digit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "number/number_text.h"
#include "number/number_text_comparison.h"
#include "number/real_oracle.h"

namespace kavren::test {
namespace {

// The reals on both sides of each place where a digit changes: the powers of ten, the
// halves between (x.5 and x.49999... at every scale) and runs of nines, with their
// neighbours a few units of the last bit away; and the ends of the range.
std::vector<double> edgeValues() {
    std::vector<double> values = {0.0, Smallest, Largest, 0x1.a36e2eb1c4p-14, 1e6, 1e-4};
    for (int power = -39; power <= 38; ++power) {
        const double ten = std::pow(10.0, power);
        for (const double base :
             {ten, 5 * ten, 9.5 * ten, 0.999999999999 * 10 * ten, 0.9999999999995 * 10 * ten,
              1.2345678901235 * ten, 1.00000000005 * ten, 4.9999999999995 * ten}) {
            if (!(base >= Smallest && base <= Largest)) {
                continue;
            }
            const double nearest = Real::fromDouble(base).toDouble();
            for (int step = -3; step <= 3; ++step) {
                const double value = nearest + step * std::ldexp(nearest, -39);
                if (value >= Smallest && value <= Largest) {
                    values.push_back(Real::fromDouble(value).toDouble());
                }
            }
        }
    }
    return values;
}

std::vector<double> randomValues(int count) {
    std::mt19937_64 random(29);
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        // Half over the whole range, half where the report's numbers mostly lie.
        values.push_back(i % 2 == 0 ? randomReal(random, -128, 126) : randomReal(random, -20, 24));
    }
    return values;
}

TEST(NumberTextAgainstReference, EdgeValues) {
    for (const double value : edgeValues()) {
        expectSameTexts(value);
    }
}

TEST(NumberTextAgainstReference, RandomReals) {
    for (const double value : randomValues(100000)) {
        expectSameTexts(value);
    }
}

TEST(NumberTextAgainstReference, ReportValuesAtEveryQuarter) {
    // Values typed as in a data file (whole numbers and quarters) and their thirds and
    // square roots, as the estimates make of them.
    for (int quarters = 0; quarters <= 40000; ++quarters) {
        const Real typed = Real::fromDouble(quarters / 4.0);
        expectSameTexts(typed.toDouble());
        expectSameTexts((typed / Real::fromInteger(3)).toDouble());
        expectSameTexts(squareRoot(typed).toDouble());
    }
}

}  // namespace
}  // namespace kavren::test
