#include "compute/fourier_sum.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavren {

namespace {

constexpr double Pi = 3.14159265358979323846;

// A bound of |E[exp(i t sum)]| for t and every larger t: the product of the parts' bounds,
// given up once it is below `enough` (further parts only make it smaller).
double characteristicBound(const std::vector<TriangleSpread>& parts, double t, double enough) {
    double product = 1;
    for (const TriangleSpread& part : parts) {
        product *= unitTriangleCharacteristicBound(part.width * t, part.modeFraction);
        if (product <= enough) {
            break;
        }
    }
    return product;
}

// A bound of the error in probability when the series stops after `count` terms:
// sum over k > count of 2 |c_k| / (pi k). The terms are taken in octaves (count, 2 count],
// (2 count, 4 count], ...: in each, |c_k| is at most the bound at its start and the sum of
// 1/k at most ln 2. From the octave where some parts' bounds fall as 1/s, the octaves after
// it shrink at least geometrically.
double truncationBound(const std::vector<TriangleSpread>& parts, double length, double count,
                       double goal) {
    const double step = 2 * Pi / length;
    const double perOctave = 2 * std::log(2.0) / Pi;
    double octaves = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int octave = 0; octave < 64; ++octave) {
        const double t = step * std::ldexp(count, octave);
        octaves += characteristicBound(parts, t, goal * 1e-6);
        double later = 1;
        int falling = 0;
        for (const TriangleSpread& part : parts) {
            const double far = unitTriangleFarBound(part.width * t, part.modeFraction);
            if (far < 1) {
                later *= far;
                ++falling;
                if (later <= goal * 1e-6) {
                    break;
                }
            }
        }
        if (falling > 0) {
            const double shrink = std::ldexp(1.0, -std::min(falling, 60));
            best = std::min(best, perOctave * (octaves + later * shrink / (1 - shrink)));
        }
        if (best <= goal || perOctave * octaves > goal) {
            break;
        }
    }
    return best;
}

}  // namespace

std::optional<FourierSum> FourierSum::of(const std::vector<TriangleSpread>& parts, double tolerance,
                                         int termLimit, double workLimit) {
    double mean = 0, variance = 0, squaredWidths = 0, range = 0;
    for (const TriangleSpread& part : parts) {
        mean += part.width * (1 + part.modeFraction) / 3;
        variance += spreadVariance(part);
        squaredWidths += part.width * part.width;
        range += part.width;
    }
    // Hoeffding: P(sum - mean >= h) <= exp(-2 h^2 / sum of the squared widths), and the same
    // below; the share outside the window adds at most that much on each side.
    const double tail = tolerance / 8;
    const double reach = std::sqrt(squaredWidths * std::log(1 / tail) / 2);
    FourierSum sum;
    sum.start_ = std::max(0.0, mean - reach);
    sum.length_ = std::min(range, mean + reach) - sum.start_;
    const double length = sum.length_;
    const double parts_ = static_cast<double>(parts.size());

    // Terms enough for half the tolerance: from a first guess of a normal sum, doubled until
    // the bound holds, then narrowed down to within a sixteenth.
    const double goal = tolerance / 2;
    const double guess =
        std::ceil(length * std::sqrt(2 * std::log(1 / goal)) / (2 * Pi * std::sqrt(variance)));
    const double limit = std::min(static_cast<double>(termLimit), workLimit / parts_);
    double enough = std::max(4.0, guess);
    if (enough > limit) {
        return std::nullopt;
    }
    while (truncationBound(parts, length, enough, goal) > goal) {
        if (enough >= limit) {
            return std::nullopt;
        }
        enough = std::min(limit, enough * 2);
    }
    double tooFew = std::floor(enough / 2);
    while (enough - tooFew > std::max(1.0, enough / 16)) {
        const double middle = std::floor((enough + tooFew) / 2);
        (truncationBound(parts, length, middle, goal) <= goal ? enough : tooFew) = middle;
    }
    const int count = static_cast<int>(enough);

    // c_k = exp(-i t_k start) times the parts' characteristic functions at t_k = 2 pi k /
    // length.
    std::vector<double> re(count + 1), im(count + 1);
    for (int k = 1; k <= count; ++k) {
        const double angle = -2 * Pi * k * (sum.start_ / length);
        re[k] = std::cos(angle);
        im[k] = std::sin(angle);
    }
    for (const TriangleSpread& part : parts) {
        multiplyByCharacteristicRow(part.width * 2 * Pi / length, part.modeFraction, count,
                                    re.data(), im.data());
    }
    sum.terms_.resize(count);
    for (int k = 1; k <= count; ++k) {
        sum.terms_[k - 1] = std::complex<double>(re[k], im[k]) / (Pi * k);
        sum.constant_ += sum.terms_[k - 1].imag();
    }
    return sum;
}

double FourierSum::cdf(double y) const {
    const double u = y - start_;
    if (!(u > 0)) {
        return 0;
    }
    if (u >= length_) {
        return 1;
    }
    // F(u) = u / length + sum of Im(d_k (1 - r^k)), r = exp(-2 pi i u / length), with the
    // polynomial in r by Horner's rule.
    const double angle = -2 * Pi * (u / length_);
    const double rRe = std::cos(angle), rIm = std::sin(angle);
    double pRe = 0, pIm = 0;
    for (auto term = terms_.rbegin(); term != terms_.rend(); ++term) {
        const double re = pRe * rRe - pIm * rIm + term->real();
        pIm = pRe * rIm + pIm * rRe + term->imag();
        pRe = re;
    }
    const double imaginary = pRe * rIm + pIm * rRe;  // of p times r
    return std::clamp(u / length_ + constant_ - imaginary, 0.0, 1.0);
}

}  // namespace kavren
