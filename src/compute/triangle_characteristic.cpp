#include "compute/triangle_characteristic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "compute/ramp_bound_table.h"

namespace kavren {

double spreadVariance(const TriangleSpread& spread) {
    const double m = spread.modeFraction, w = spread.width;
    return w * w * (1 - m + m * m) / 18;
}

namespace {

// One side of the triangle is a ramp: density 2(1 - v) on [0, 1], whose characteristic
// function at x is 2 (A + iB) with A = (1 - cos x) / x^2 and B = (x - sin x) / x^2.
// Below |x| = 0.5 both come from their series, which keep full relative precision where
// the closed forms would subtract nearly equal numbers.
struct RampTransform {
    double a;
    double b;
};

inline RampTransform rampTransform(double x, double cosine, double sine) {
    if (std::abs(x) < 0.5) {
        const double y = x * x;
        // 1/(2k+2)! and 1/(2k+3)! for k = 7 down to 0: terms below 1e-18 of the result.
        double sumA = 1.0 / 20922789888000.0;      // 1/16!
        sumA = sumA * -y + 1.0 / 87178291200.0;    // 1/14!
        sumA = sumA * -y + 1.0 / 479001600.0;      // 1/12!
        sumA = sumA * -y + 1.0 / 3628800.0;        // 1/10!
        sumA = sumA * -y + 1.0 / 40320.0;          // 1/8!
        sumA = sumA * -y + 1.0 / 720.0;            // 1/6!
        sumA = sumA * -y + 1.0 / 24.0;             // 1/4!
        sumA = sumA * -y + 1.0 / 2.0;              // 1/2!
        double sumB = 1.0 / 355687428096000.0;     // 1/17!
        sumB = sumB * -y + 1.0 / 1307674368000.0;  // 1/15!
        sumB = sumB * -y + 1.0 / 6227020800.0;     // 1/13!
        sumB = sumB * -y + 1.0 / 39916800.0;       // 1/11!
        sumB = sumB * -y + 1.0 / 362880.0;         // 1/9!
        sumB = sumB * -y + 1.0 / 5040.0;           // 1/7!
        sumB = sumB * -y + 1.0 / 120.0;            // 1/5!
        sumB = sumB * -y + 1.0 / 6.0;              // 1/3!
        return {sumA, sumB * x};
    }
    const double y = x * x;
    return {(1 - cosine) / y, (x - sine) / y};
}

// U is the mode m plus, with probability m, minus m times a ramp, and with probability
// 1 - m, plus (1 - m) times a ramp: E[exp(isU)] = 2 exp(i x1) (m conj(R(x1)) +
// (1 - m) R(x2)) with R = A + iB of the ramp, x1 = s m, x2 = s (1 - m).
inline std::complex<double> fromSides(double x1, double cos1, double sin1, double x2, double cos2,
                                      double sin2, double m) {
    const RampTransform r1 = rampTransform(x1, cos1, sin1);
    const RampTransform r2 = rampTransform(x2, cos2, sin2);
    const double re = m * r1.a + (1 - m) * r2.a;
    const double im = (1 - m) * r2.b - m * r1.b;
    return {2 * (cos1 * re - sin1 * im), 2 * (cos1 * im + sin1 * re)};
}

}  // namespace

std::complex<double> unitTriangleCharacteristic(double s, double modeFraction) {
    const double x1 = s * modeFraction, x2 = s * (1 - modeFraction);
    return fromSides(x1, std::cos(x1), std::sin(x1), x2, std::cos(x2), std::sin(x2), modeFraction);
}

void multiplyByCharacteristicRow(double step, double modeFraction, int count, double* re,
                                 double* im) {
    const double m = modeFraction;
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
        const std::complex<double> f = fromSides(x1, cos1, sin1, x2, cos2, sin2, m);
        const double r = re[k] * f.real() - im[k] * f.imag();
        im[k] = re[k] * f.imag() + im[k] * f.real();
        re[k] = r;
    }
}

namespace {

// |2 (A + iB)| of the ramp, bounded from above by a function that never grows: the table's
// steps on [0, 16) and 2 (x + 2) / x^2 beyond (|1 + ix - exp(ix)| <= x + 2).
constexpr double TableEnd = RampBoundTableEnd;

double rampTail(double x) {
    return 2 * (x + 2) / (x * x);
}

double rampBound(double x) {
    if (x >= TableEnd) {
        return rampTail(x);
    }
    return RampBoundTable[static_cast<std::size_t>(x * RampBoundStepsPerUnit)];
}

// The bound from the two sides: |cf| <= m |ramp cf(s m)| + (1 - m) |ramp cf(s (1 - m))|.
double sidesBound(double s, double m) {
    return m * rampBound(s * m) + (1 - m) * rampBound(s * (1 - m));
}

// For a mode inside: |cf(s)| = 2 |(1 - m) - exp(ism) + m exp(is)| / (m (1 - m) s^2).
double squareBound(double s, double m) {
    if (m <= 0 || m >= 1) {
        return std::numeric_limits<double>::infinity();
    }
    return 4 / (m * (1 - m) * s * s);
}

double largeBound(double s, double m) {
    return std::min(sidesBound(s, m), squareBound(s, m));
}

}  // namespace

double unitTriangleCharacteristicBound(double s, double modeFraction) {
    const double m = modeFraction;
    const double peak = std::sqrt(6.0);
    if (s > peak) {
        return std::min(1.0, largeBound(s, m));
    }
    // From the variance v s^2 of the triangle (support of width 1), as for the ramp; it
    // falls up to sqrt(6), after which only the bounds for large s hold, so the result is
    // kept at least at their value there.
    const double v = (1 - m + m * m) / 18;
    const double fromVariance = std::sqrt(std::max(0.0, 1 - v * s * s * (1 - s * s / 12)));
    const double small = std::min(fromVariance, largeBound(s, m));
    return std::min(1.0, std::max(small, largeBound(peak, m)));
}

double unitTriangleFarBound(double s, double modeFraction) {
    const double m = modeFraction;
    double bound = squareBound(s, m);
    if (std::min(s * m, s * (1 - m)) >= TableEnd || ((m <= 0 || m >= 1) && s >= TableEnd)) {
        // Each side in the tail 2 (x + 2) / x^2, whose x-fold never grows.
        bound = std::min(bound, sidesBound(s, m));
    }
    return std::min(1.0, bound);
}

}  // namespace kavren
