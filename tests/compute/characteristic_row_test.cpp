// A row of the characteristic function is taken a block of terms at a time, two terms at once
// in a vector register; every term must have the very bits the former loop gave, one term
// after another (kept below), for any count (blocks cut short, a last term alone), any mode
// and steps that put the change from the series to the closed form anywhere in a block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "compute/triangle_characteristic.h"

namespace kavren {
namespace {

// The ramp's transform 2 (A + iB) / 2 at x, as the former loop took it.
void rampByTerm(double x, double cosine, double sine, double& a, double& b) {
    if (std::abs(x) < 0.5) {
        const double y = x * x;
        double sumA = 1.0 / 20922789888000.0;
        sumA = sumA * -y + 1.0 / 87178291200.0;
        sumA = sumA * -y + 1.0 / 479001600.0;
        sumA = sumA * -y + 1.0 / 3628800.0;
        sumA = sumA * -y + 1.0 / 40320.0;
        sumA = sumA * -y + 1.0 / 720.0;
        sumA = sumA * -y + 1.0 / 24.0;
        sumA = sumA * -y + 1.0 / 2.0;
        double sumB = 1.0 / 355687428096000.0;
        sumB = sumB * -y + 1.0 / 1307674368000.0;
        sumB = sumB * -y + 1.0 / 6227020800.0;
        sumB = sumB * -y + 1.0 / 39916800.0;
        sumB = sumB * -y + 1.0 / 362880.0;
        sumB = sumB * -y + 1.0 / 5040.0;
        sumB = sumB * -y + 1.0 / 120.0;
        sumB = sumB * -y + 1.0 / 6.0;
        a = sumA;
        b = sumB * x;
        return;
    }
    const double y = x * x;
    a = (1 - cosine) / y;
    b = (x - sine) / y;
}

// The former loop: one term after another, the cosines and sines turned on by one step and
// taken afresh every 16 terms.
void rowByTerm(double step, double m, int count, double* re, double* im) {
    const double step1 = step * m, step2 = step * (1 - m);
    const double cosStep1 = std::cos(step1), sinStep1 = std::sin(step1);
    const double cosStep2 = std::cos(step2), sinStep2 = std::sin(step2);
    double cos1 = 1, sin1 = 0, cos2 = 1, sin2 = 0;
    for (int k = 1; k <= count; ++k) {
        const double x1 = k * step1, x2 = k * step2;
        if (k % 16 == 0) {
            cos1 = std::cos(x1);
            sin1 = std::sin(x1);
            cos2 = std::cos(x2);
            sin2 = std::sin(x2);
        } else {
            const double c1 = cos1 * cosStep1 - sin1 * sinStep1;
            sin1 = sin1 * cosStep1 + cos1 * sinStep1;
            cos1 = c1;
            const double c2 = cos2 * cosStep2 - sin2 * sinStep2;
            sin2 = sin2 * cosStep2 + cos2 * sinStep2;
            cos2 = c2;
        }
        double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
        rampByTerm(x1, cos1, sin1, a1, b1);
        rampByTerm(x2, cos2, sin2, a2, b2);
        const double fre0 = m * a1 + (1 - m) * a2;
        const double fim0 = (1 - m) * b2 - m * b1;
        const double fre = 2 * (cos1 * fre0 - sin1 * fim0);
        const double fim = 2 * (cos1 * fim0 + sin1 * fre0);
        const double r = re[k] * fre - im[k] * fim;
        im[k] = re[k] * fim + im[k] * fre;
        re[k] = r;
    }
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CharacteristicRow, EveryTermHasTheBitsOfTheTermByTermLoop) {
    const int counts[] = {1, 2, 3, 14, 15, 16, 17, 30, 31, 32, 33, 47, 48, 100, 257, 2048};
    const double modes[] = {0, 1e-9, 0.1, 1.0 / 3, 0.5, 0.77, 1 - 1e-9, 1};
    // Steps whose series part ends at every place of a block, on either side.
    const double steps[] = {1e-6, 0.0013, 0.011, 0.031, 0.0333, 0.047, 0.05, 0.1,
                            0.26, 0.49,   0.5,   0.51,  1,      2.5,   7,    123.456};
    // Both forms of the row, whichever this processor would take.
    const RowLanes lanesOfRows[] = {RowLanes::AsTheProcessorAllows, RowLanes::Two};
    for (const RowLanes lanes : lanesOfRows) {
        for (const int count : counts) {
            for (const double m : modes) {
                for (const double step : steps) {
                    SCOPED_TRACE(::testing::Message()
                                 << (lanes == RowLanes::Two ? "two lanes" : "lanes as allowed")
                                 << " count " << count << " mode " << m << " step " << step);
                    // A row that is not 1 already, as it is after other parts.
                    std::vector<double> re(count + 1), im(count + 1);
                    for (int k = 0; k <= count; ++k) {
                        re[k] = std::cos(0.37 * k);
                        im[k] = std::sin(0.37 * k) - 0.25;
                    }
                    std::vector<double> expectedRe = re, expectedIm = im;
                    multiplyByCharacteristicRow(step, m, count, re.data(), im.data(), lanes);
                    rowByTerm(step, m, count, expectedRe.data(), expectedIm.data());
                    for (int k = 0; k <= count; ++k) {
                        ASSERT_TRUE(sameBits(re[k], expectedRe[k]))
                            << "k " << k << ": " << re[k] << " against " << expectedRe[k];
                        ASSERT_TRUE(sameBits(im[k], expectedIm[k]))
                            << "k " << k << ": " << im[k] << " against " << expectedIm[k];
                    }
                }
            }
        }
    }
}

// Four terms at once exactly where the processor has AVX2 and the system keeps its registers,
// as the compiler's own look at the processor tells it here; two wherever two are asked for.
TEST(CharacteristicRow, FourTermsAtOnceExactlyWhereTheProcessorHasAvx2) {
    EXPECT_EQ(termsAtOnce(RowLanes::Two), 2);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(termsAtOnce(RowLanes::AsTheProcessorAllows), __builtin_cpu_supports("avx2") ? 4 : 2);
#else
    EXPECT_EQ(termsAtOnce(RowLanes::AsTheProcessorAllows), 2);
#endif
}

}  // namespace
}  // namespace kavren
