#pragma once

// Two ways of computing the distribution of an independent sum of triangles that share no
// code with the program's: exact fractions for a few components (and for many equal ones),
// and the inversion integral of the characteristic function in long double for many.

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <utility>
#include <vector>

#include "compute/total_curve.h"

namespace kavren::testing {

// A triangle's density is a sum of truncated powers c (x - k)_+^e / e!, and so is the
// convolution of two (c1 c2 (x - k1 - k2)_+^(e1+e2+1) / (e1+e2+1)!): the density of the
// sum is the product of the parts' sums, multiplied out with exact fractions. Terms at the
// same point with the same power are added, so many equal parts stay few terms.
class ExactFractionSum {
  public:
    explicit ExactFractionSum(const std::vector<TrianglePart>& parts) {
        for (const TrianglePart& part : parts) {
            const mpq_class a(part.minimum), c(part.mode), b(part.maximum);
            if (a == b) {
                shift_ += a;
                continue;
            }
            Terms density;
            const mpq_class w = b - a;
            if (a == c) {
                density[{a, 0}] += 2 / w;
                density[{a, 1}] -= 2 / (w * w);
                density[{b, 1}] += 2 / (w * w);
            } else if (c == b) {
                density[{a, 1}] += 2 / (w * w);
                density[{b, 1}] -= 2 / (w * w);
                density[{b, 0}] -= 2 / w;
            } else {
                density[{a, 1}] += 2 / (w * (c - a));
                density[{c, 1}] -= 2 / ((c - a) * (b - c));
                density[{b, 1}] += 2 / (w * (b - c));
            }
            if (!uncertain_) {
                terms_ = density;
                uncertain_ = true;
                continue;
            }
            Terms product;
            for (const auto& [key1, c1] : terms_) {
                for (const auto& [key2, c2] : density) {
                    product[{key1.first + key2.first, key1.second + key2.second + 1}] += c1 * c2;
                }
            }
            terms_.swap(product);
        }
    }

    // P(sum <= x), exactly. Every point and x are sums of doubles, so fractions over a
    // power of 2: the sum is taken in integers over one common denominator.
    mpq_class cdf(const mpq_class& x) const {
        if (!uncertain_) {
            return x >= shift_ ? 1 : 0;
        }
        prepare();
        const unsigned scale = std::max(scale_, binaryDigits(x));
        mpz_class xScaled = x.get_num() << (scale - binaryDigits(x));
        xScaled -= shiftScaled_ << (scale - scale_);
        mpz_class sum = 0, raised, term;
        for (const Integral& t : integral_) {
            const mpz_class y = xScaled - (t.point << (scale - scale_));
            if (y <= 0) {
                continue;
            }
            mpz_pow_ui(raised.get_mpz_t(), y.get_mpz_t(), t.power);
            term = raised * t.numerator;
            term *= factorials_[highest_] / factorials_[t.power];
            sum += term << (scale * (highest_ - t.power));
        }
        mpq_class result(sum, denominator_ * factorials_[highest_]);
        mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), scale * highest_);
        result.canonicalize();
        return result;
    }

    double cdf(double x) const { return cdf(mpq_class(x)).get_d(); }

    // The value not exceeded with probability q, to within `precision`, by halving
    // [lowest, highest].
    double quantile(double q, double lowest, double highest, double precision) const {
        mpq_class lo(lowest), hi(highest);
        const mpq_class target(q), enough(precision);
        while (hi - lo > enough) {
            mpq_class middle = (lo + hi) / 2;
            // Rounded to a double: the fractions stay short.
            middle = mpq_class(middle.get_d());
            if (middle <= lo || middle >= hi) {
                break;
            }
            (cdf(middle) >= target ? hi : lo) = middle;
        }
        return hi.get_d();
    }

  private:
    using Terms = std::map<std::pair<mpq_class, int>, mpq_class>;
    // A term of the distribution function: numerator / denominator_ times
    // (x - shift - point / 2^scale_)_+^power / power!.
    struct Integral {
        mpz_class point;
        unsigned power;
        mpz_class numerator;
    };

    static unsigned binaryDigits(const mpq_class& value) {
        return static_cast<unsigned>(mpz_sizeinbase(value.get_den().get_mpz_t(), 2) - 1);
    }

    void prepare() const {
        if (!integral_.empty()) {
            return;
        }
        denominator_ = 1;
        scale_ = binaryDigits(shift_);
        for (const auto& [key, coefficient] : terms_) {
            mpz_lcm(denominator_.get_mpz_t(), denominator_.get_mpz_t(),
                    coefficient.get_den().get_mpz_t());
            scale_ = std::max(scale_, binaryDigits(key.first));
            highest_ = std::max(highest_, static_cast<unsigned>(key.second + 1));
        }
        factorials_.assign(highest_ + 1, 1);
        for (unsigned i = 1; i <= highest_; ++i) {
            factorials_[i] = factorials_[i - 1] * i;
        }
        for (const auto& [key, coefficient] : terms_) {
            const mpz_class point = key.first.get_num() << (scale_ - binaryDigits(key.first));
            const mpz_class numerator =
                coefficient.get_num() * (denominator_ / coefficient.get_den());
            integral_.push_back({point, static_cast<unsigned>(key.second + 1), numerator});
        }
        shiftScaled_ = shift_.get_num() << (scale_ - binaryDigits(shift_));
    }

    Terms terms_;
    mpq_class shift_ = 0;
    bool uncertain_ = false;
    mutable std::vector<Integral> integral_;
    mutable mpz_class denominator_, shiftScaled_;
    mutable unsigned scale_ = 0, highest_ = 0;
    mutable std::vector<mpz_class> factorials_;
};

// F(x) = 1/2 - (1/pi) * integral over t > 0 of Im(exp(-itx) phi(t)) / t, phi the product of
// the parts' characteristic functions, each about its own mean (closed forms in long
// double, the power series where t times the width is at most 1), by 10-point Gauss rules
// on panels fine enough for |x - mean| up to `reach` standard deviations, out to where
// |phi| is below 1e-19. For sums whose characteristic function falls fast: many parts.
class InversionIntegralSum {
  public:
    InversionIntegralSum(const std::vector<TrianglePart>& parts, double reach) {
        long double variance = 0;
        for (const TrianglePart& part : parts) {
            const long double a = part.minimum, c = part.mode, b = part.maximum;
            const long double mean = (a + b + c) / 3;
            mean_ += mean;
            if (a == b) {
                continue;
            }
            parts_.push_back({a - mean, c - mean, b - mean});
            variance += (a * a + b * b + c * c - a * b - a * c - b * c) / 18;
        }
        sd_ = std::sqrt(variance);
        if (parts_.empty()) {
            return;
        }
        const long double panel = 2 / ((reach + 1) * sd_);
        static constexpr long double Nodes[5] = {
            0.148874338981631210884826001129719985L, 0.433395394129247190799265943165784162L,
            0.679409568299024406234327365114873576L, 0.865063366688984510732096688423493049L,
            0.973906528517171720077964012084452053L};
        static constexpr long double Weights[5] = {
            0.295524224714752870173892994651338329L, 0.269266719309996355091226921569469353L,
            0.219086362515982043995534934228163192L, 0.149451349150580593145776339657697332L,
            0.066671344308688137593568809893331793L};
        int small = 0;  // panels in a row that end where |phi| is negligible
        for (int j = 0; small < 3; ++j) {
            const long double start = j * panel, middle = start + panel / 2;
            for (int i = 0; i < 5; ++i) {
                for (int sign : {-1, 1}) {
                    const long double t = middle + sign * Nodes[i] * panel / 2;
                    nodes_.push_back({t, Weights[i] * panel / 2, characteristic(t)});
                }
            }
            small = std::abs(characteristic(start + panel)) < 1e-19L ? small + 1 : 0;
        }
    }

    double cdf(double x) const {
        if (parts_.empty()) {
            return x >= mean_ ? 1 : 0;
        }
        const long double offset = x - mean_;
        long double integral = 0;
        for (const Node& node : nodes_) {
            const std::complex<long double> turn(std::cos(node.t * offset),
                                                 -std::sin(node.t * offset));
            integral += node.weight * (turn * node.value).imag() / node.t;
        }
        return static_cast<double>(0.5L - integral / 3.14159265358979323846264338327950288L);
    }

    double mean() const { return static_cast<double>(mean_); }
    double sd() const { return static_cast<double>(sd_); }

  private:
    struct Part {
        long double a, c, b;  // about the part's mean
    };
    struct Node {
        long double t, weight;
        std::complex<long double> value;
    };

    static std::complex<long double> triangle(const Part& p, long double t) {
        using C = std::complex<long double>;
        const long double w = p.b - p.a;
        const auto e = [t](long double x) { return std::exp(C(0, t * x)); };
        if (std::abs(t) * w <= 1) {
            // The power series from the minimum: E[(X - a)^k] = w^k 2 (1 + m + ... + m^k) /
            // ((k + 1)(k + 2)), m the mode's place in [0, 1].
            const long double m = (p.c - p.a) / w;
            C sum = 0, power = 1;  // (itw)^k / k!
            long double geometric = 0, mk = 1;
            for (int k = 0; k < 40; ++k) {
                geometric += mk;
                mk *= m;
                sum += power * (2 * geometric / ((k + 1.0L) * (k + 2.0L)));
                power *= C(0, t * w) / (k + 1.0L);
            }
            return e(p.a) * sum;
        }
        if (p.a == p.c) {  // 2 (1 + itw - exp(itw)) / (w t)^2, from the minimum
            return e(p.a) * 2.0L * (C(1, t * w) - e(w)) / (w * w * t * t);
        }
        if (p.c == p.b) {  // the same turned round, from the maximum
            return e(p.b) * 2.0L * (C(1, -t * w) - e(-w)) / (w * w * t * t);
        }
        return -2.0L * ((p.b - p.c) * e(p.a) - w * e(p.c) + (p.c - p.a) * e(p.b)) /
               (w * (p.c - p.a) * (p.b - p.c) * t * t);
    }

    std::complex<long double> characteristic(long double t) const {
        std::complex<long double> product = 1;
        for (const Part& p : parts_) {
            product *= triangle(p, t);
        }
        return product;
    }

    std::vector<Part> parts_;
    std::vector<Node> nodes_;
    long double mean_ = 0;
    long double sd_ = 0;
};

}  // namespace kavren::testing
