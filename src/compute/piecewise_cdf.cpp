/*
 * Approximates a distribution function by a Chebyshev series on each of a row of adjoining pieces.
 * fit() halves the stretches between kinks until each series is close enough, and stores with each
 * piece its integral and first moment, and beside the pieces the highest value reached by each
 * one's end. The queries rest on the pieces lying in ascending order: cdf() searches them by
 * position, quantile() by those end values, and weightedIntegral() uses the stored integrals when
 * it is given a whole piece.
 */
#include "compute/piecewise_cdf.h"

#include <algorithm>
#include <cmath>

namespace kavren {

namespace {

constexpr int N = PiecewiseCdf::Degree;
constexpr double Pi = 3.14159265358979323846;

// cos(j k pi / N) for the fit at the N + 1 extreme points of T_N.
const std::array<std::array<double, N + 1>, N + 1>& cosineTable() {
    static const auto table = [] {
        std::array<std::array<double, N + 1>, N + 1> t{};
        for (int j = 0; j <= N; ++j) {
            for (int k = 0; k <= N; ++k) {
                // The cosine repeats every 2N steps of j * k, so the remainder keeps the angle
                // below 2 pi, where rounding costs less.
                t[j][k] = std::cos(Pi * ((j * k) % (2 * N)) / N);
            }
        }
        return t;
    }();
    return table;
}

// Gauss-Legendre nodes and weights on [-1, 1], exact for polynomials of degree 19: a
// piece's series times a linear weight.
constexpr int GaussPoints = 10;
struct GaussRule {
    std::array<double, GaussPoints> nodes{};
    std::array<double, GaussPoints> weights{};
};

const GaussRule& gaussRule() {
    static const GaussRule rule = [] {
        GaussRule r;
        for (int i = 0; i < GaussPoints; ++i) {
            double x = std::cos(Pi * (i + 0.75) / (GaussPoints + 0.5));
            double derivative = 1;
            // Newton's method on the Legendre polynomial: the recurrence leaves its value in p1
            // and the one of a degree lower in p0, which together give the derivative. It ends
            // when a step no longer changes x; the cap covers a last digit that keeps alternating.
            for (int iteration = 0; iteration < 100; ++iteration) {
                double p0 = 1, p1 = x;
                for (int n = 2; n <= GaussPoints; ++n) {
                    const double p2 = ((2 * n - 1) * x * p1 - (n - 1) * p0) / n;
                    p0 = p1;
                    p1 = p2;
                }
                derivative = GaussPoints * (x * p1 - p0) / (x * x - 1);
                const double next = x - p1 / derivative;
                const bool settled = next == x;
                x = next;
                if (settled) {
                    break;
                }
            }
            r.nodes[i] = x;
            r.weights[i] = 2 / ((1 - x * x) * derivative * derivative);
        }
        return r;
    }();
    return rule;
}

// Sums c[k] * T_k(s) by Clenshaw's backward recurrence, without computing any T_k. At s = 1 the
// result is the plain sum of the coefficients.
double clenshaw(const std::array<double, N + 1>& c, double s) {
    double b1 = 0, b2 = 0;
    for (int k = N; k >= 1; --k) {
        const double b0 = c[k] + 2 * s * b1 - b2;
        b2 = b1;
        b1 = b0;
    }
    return c[0] + s * b1 - b2;
}

// The integral of T_n over [-1, 1].
double chebyshevIntegral(int n) {
    // Odd terms cancel over the symmetric range; n = 0 gives 2 and n = 2 gives 2 / (1 - 4) = -2/3.
    return n % 2 == 1 ? 0 : 2.0 / (1.0 - double(n) * n);
}

double unitPosition(const PiecewiseCdf::Piece& piece, double y) {
    const double s = (2 * y - piece.lo - piece.hi) / (piece.hi - piece.lo);
    return std::clamp(s, -1.0, 1.0);
}

// Fits one stretch, or splits it and fits the lower half before the upper, so that `out` fills in
// ascending order.
struct Fitter {
    const std::function<double(double)>& cdf;
    double tolerance;
    double smallest;  // a piece this short is taken as it is
    std::vector<PiecewiseCdf::Piece>& out;

    void fit(double lo, double hi, int depth) {
        PiecewiseCdf::Piece piece;
        piece.lo = lo;
        piece.hi = hi;
        const auto& table = cosineTable();
        std::array<double, N + 1> values{};
        const double middle = (lo + hi) / 2, half = (hi - lo) / 2;
        for (int j = 0; j <= N; ++j) {
            // The samples run from hi down to lo. The two ends are taken as given, since middle +
            // half could round to a point beyond the kink.
            const double y = j == 0 ? hi : j == N ? lo : middle + half * table[j][1];
            values[j] = cdf(y);
        }
        // A discrete cosine sum with the end samples at half weight: the resulting series passes
        // through all N + 1 samples.
        for (int k = 0; k <= N; ++k) {
            double sum = 0;
            for (int j = 0; j <= N; ++j) {
                sum += (j == 0 || j == N ? 0.5 : 1.0) * values[j] * table[j][k];
            }
            piece.coefficients[k] = sum * 2 / N * (k == 0 || k == N ? 0.5 : 1.0);
        }
        const auto& c = piece.coefficients;
        // The last three coefficients stand for the error of the cut. One alone could mislead:
        // about the middle of a piece, an even or odd function has every other coefficient zero.
        const double tail = std::abs(c[N]) + std::abs(c[N - 1]) + std::abs(c[N - 2]);
        // At a jump the tail never gets small; the depth and length limits then end the halving,
        // and the piece is kept as it is.
        if (tail > tolerance && depth < 64 && hi - lo > smallest) {
            fit(lo, middle, depth + 1);
            fit(middle, hi, depth + 1);
            return;
        }
        double integral = 0, moment = 0;
        for (int k = 0; k <= N; ++k) {
            const double plain = chebyshevIntegral(k);
            // s * T_k is (T_k+1 + T_k-1) / 2, and for k = 0 it is T_1, whose integral is 0.
            const double timesS =
                k == 0 ? 0 : (chebyshevIntegral(k + 1) + chebyshevIntegral(k - 1)) / 2;
            integral += c[k] * plain;
            moment += c[k] * (timesS + plain);
        }
        piece.integral = integral * half;
        // The moment is taken about lo: y - lo is half * (1 + s) and dy is half * ds, hence half
        // twice.
        piece.firstMoment = moment * half * half;
        out.push_back(piece);
    }
};

}  // namespace

// `kinks` must not be empty; its least and greatest values become the ends of the range.
PiecewiseCdf PiecewiseCdf::fit(const std::function<double(double)>& cdf, std::vector<double> kinks,
                               double tolerance) {
    std::sort(kinks.begin(), kinks.end());
    PiecewiseCdf result;
    const double scale = kinks.back() - kinks.front();
    for (double kink : kinks) {
        // Kinks closer than this are merged: over a range of 2 the limit is 2e-14, so 1 and 1 +
        // 1e-14 become one.
        if (result.kinks_.empty() || kink - result.kinks_.back() > scale * 1e-14) {
            result.kinks_.push_back(kink);
        }
    }
    if (result.kinks_.size() == 1) {
        result.kinks_.push_back(kinks.back());
    }
    // Merging may have dropped the greatest kink in favour of one just below it; this restores the
    // exact upper end.
    result.kinks_.back() = kinks.back();
    Fitter fitter{cdf, tolerance, scale * 1e-14, result.pieces_};
    for (std::size_t i = 0; i + 1 < result.kinks_.size(); ++i) {
        fitter.fit(result.kinks_[i], result.kinks_[i + 1], 0);
    }
    double highest = 0;
    for (const Piece& piece : result.pieces_) {
        // A running maximum, because a fitted series may dip slightly and the binary search in
        // quantile() needs ends_ in order.
        highest = std::max(highest, clenshaw(piece.coefficients, 1));
        result.ends_.push_back(highest);
    }
    return result;
}

int PiecewiseCdf::pieceAt(double y) const {
    // A y on the border of two pieces belongs to the upper one.
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), y,
                                        [](double v, const Piece& p) { return v < p.hi; });
    if (after == pieces_.end()) {
        return static_cast<int>(pieces_.size()) - 1;
    }
    return static_cast<int>(after - pieces_.begin());
}

double PiecewiseCdf::cdf(double y) const {
    // Written as a negation so that a NaN also gives 0.
    if (pieces_.empty() || !(y > lower())) {
        return 0;
    }
    if (y >= upper()) {
        return 1;
    }
    const Piece& piece = pieces_[pieceAt(y)];
    return std::clamp(clenshaw(piece.coefficients, unitPosition(piece, y)), 0.0, 1.0);
}

double PiecewiseCdf::quantile(double q) const {
    if (pieces_.empty() || q <= 0) {
        return lower();
    }
    if (q >= 1) {
        return upper();
    }
    // The first piece whose end reaches q. The fit may end a little below 1, and a q above every
    // end value gives upper().
    const auto at = std::lower_bound(ends_.begin(), ends_.end(), q);
    if (at == ends_.end()) {
        return upper();
    }
    const Piece& piece = pieces_[at - ends_.begin()];
    // Bisection: the smallest y of the piece where its series reaches q.
    double lo = piece.lo, hi = piece.hi;
    // The series reaches q at hi throughout, and hi is what is returned. Halving stops once no
    // double lies between lo and hi.
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double middle = lo + (hi - lo) / 2;
        if (!(middle > lo && middle < hi)) {
            break;
        }
        if (clenshaw(piece.coefficients, unitPosition(piece, middle)) >= q) {
            hi = middle;
        } else {
            lo = middle;
        }
    }
    return hi;
}

// Integrates the piece's series times weight + slope * (y - from) over [from, to], which must lie
// within piece `index`.
double PiecewiseCdf::weightedIntegral(int index, double from, double to, double weight,
                                      double slope) const {
    const Piece& piece = pieces_[index];
    if (from == piece.lo && to == piece.hi) {
        return weight * piece.integral + slope * piece.firstMoment;
    }
    const GaussRule& rule = gaussRule();
    const double middle = (from + to) / 2, half = (to - from) / 2;
    double sum = 0;
    for (int i = 0; i < GaussPoints; ++i) {
        const double offset = half * rule.nodes[i];
        const double y = middle + offset;
        const double value = clenshaw(piece.coefficients, unitPosition(piece, y));
        // half + offset is y - from: from 2 to 4, a node at 0.5 gives y = 3.5 and 1 + 0.5 = 1.5.
        sum += rule.weights[i] * (weight + slope * (half + offset)) * value;
    }
    return sum * half;
}

}  // namespace kavren
