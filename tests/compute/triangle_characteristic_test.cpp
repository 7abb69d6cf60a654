#include "compute/triangle_characteristic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace kavren {
namespace {

// E[exp(isU)] for U triangular on [0, 1] with its mode at m, from the three-term closed
// form in long double (the ends as their own closed forms), for s not near 0.
std::complex<long double> closedForm(long double s, long double m) {
    using C = std::complex<long double>;
    const auto e = [s](long double x) { return std::exp(C(0, s * x)); };
    if (m == 0) {
        return 2.0L * (C(1, s) - e(1)) / (s * s);
    }
    if (m == 1) {
        return e(1) * 2.0L * (C(1, -s) - e(-1)) / (s * s);
    }
    return -2.0L * ((1 - m) * e(0) - e(m) + m * e(1)) / (m * (1 - m) * s * s);
}

const double ModeFractions[] = {0, 1e-6, 0.1, 0.3, 0.5, 0.77, 0.999999, 1};

TEST(TriangleCharacteristic, AgreesWithTheClosedForm) {
    for (double m : ModeFractions) {
        for (double s : {0.05, 0.3, 0.49, 0.51, 1.0, 2.5, 7.0, 31.0, 400.0, 1e4}) {
            SCOPED_TRACE(::testing::Message() << "m " << m << " s " << s);
            const std::complex<double> value = unitTriangleCharacteristic(s, m);
            const std::complex<long double> expected = closedForm(s, m);
            // The closed form loses about (1 / (s m))^2 of its precision for a mode near an end.
            const double tolerance = m > 0 && m < 1 && s * std::min(m, 1 - m) < 1 ? 1e-6 : 1e-13;
            EXPECT_NEAR(value.real(), static_cast<double>(expected.real()), tolerance);
            EXPECT_NEAR(value.imag(), static_cast<double>(expected.imag()), tolerance);
        }
    }
}

TEST(TriangleCharacteristic, SmallArgumentsFollowTheMoments) {
    // E[exp(isU)] = 1 - s^2 E[U^2] / 2 + ... + i (s E[U] - s^3 E[U^3] / 6 + ...), with
    // E[U^k] = 2 (1 + m + ... + m^k) / ((k + 1)(k + 2)): the imaginary part to its own
    // relative precision, where a closed form would lose it.
    for (double m : ModeFractions) {
        for (double s : {1e-3, 1e-6, 1e-9}) {
            SCOPED_TRACE(::testing::Message() << "m " << m << " s " << s);
            const std::complex<double> value = unitTriangleCharacteristic(s, m);
            const double mean = (1 + m) / 3, square = (1 + m + m * m) / 6;
            const double cube = (1 + m + m * m + m * m * m) / 10;
            const double imaginary = s * mean - s * s * s * cube / 6;
            EXPECT_NEAR(value.imag(), imaginary, 4e-16 * imaginary + std::pow(s, 5));
            EXPECT_NEAR(value.real(), 1 - s * s * square / 2, 2.3e-16 + std::pow(s, 4));
        }
    }
    EXPECT_EQ(unitTriangleCharacteristic(0, 0.4), std::complex<double>(1, 0));
}

TEST(TriangleCharacteristic, BoundsHoldAndNeverGrow) {
    for (double m : ModeFractions) {
        SCOPED_TRACE(::testing::Message() << "m " << m);
        double previous = 1;
        for (int i = 1; i <= 40000; ++i) {
            const double s = i * 0.01;
            const double size = std::abs(unitTriangleCharacteristic(s, m));
            const double bound = unitTriangleCharacteristicBound(s, m);
            ASSERT_GE(bound, size) << "at s " << s;
            ASSERT_LE(bound, previous) << "at s " << s;
            ASSERT_LT(bound, 1) << "at s " << s;
            previous = bound;
            // The far bound holds at every later point as bound * s / s'.
            const double far = unitTriangleFarBound(s, m);
            if (i % 97 == 0 && far < 1) {
                for (double later = s; later < 1e5; later *= 1.013) {
                    ASSERT_LE(std::abs(unitTriangleCharacteristic(later, m)),
                              far * s / later * (1 + 1e-12))
                        << "from s " << s << " at " << later;
                }
            }
        }
        EXPECT_LT(unitTriangleFarBound(1e5, m), 1) << "a far bound is found at last";
    }
}

}  // namespace
}  // namespace kavren
