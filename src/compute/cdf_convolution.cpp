#include "compute/cdf_convolution.h"

#include <algorithm>

namespace kavren {

namespace {

constexpr std::size_t KinkLimit = 4096;

}  // namespace

PiecewiseCdf triangleCdf(const TriangleSpread& triangle, double tolerance) {
    const double w = triangle.width, c = triangle.modeFraction * w;
    const auto cdf = [w, c](double y) {
        if (y <= 0) {
            return 0.0;
        }
        if (y >= w) {
            return 1.0;
        }
        if (y <= c) {
            return y / w * (y / c);
        }
        return 1 - (w - y) / w * ((w - y) / (w - c));
    };
    return PiecewiseCdf::fit(cdf, {0, c, w}, tolerance);
}

PiecewiseCdf addTriangle(const PiecewiseCdf& x, const TriangleSpread& triangle, double tolerance) {
    const double w = triangle.width, c = triangle.modeFraction * w, peak = 2 / w;
    struct Side {
        double from, to;  // in u, the triangle's own variable
        double densityFrom, slope;
    };
    std::vector<Side> sides;
    if (c > 0) {
        sides.push_back({0, c, 0, peak / c});
    }
    if (c < w) {
        sides.push_back({c, w, peak, -peak / (w - c)});
    }
    const double lower = x.lower(), upper = x.upper();
    const auto& pieces = x.pieces();

    // P(X + T <= v) = integral of density(u) F(v - u) du, side by side: where v - u is past
    // X's support F is 1; inside it, piece by piece, y = v - u.
    const auto cdf = [&](double v) {
        double sum = 0;
        for (const Side& side : sides) {
            const auto density = [&side](double u) {
                return side.densityFrom + side.slope * (u - side.from);
            };
            const double pastEnd = std::min(side.to, v - upper);
            if (pastEnd > side.from) {
                sum += (pastEnd - side.from) * (side.densityFrom + density(pastEnd)) / 2;
            }
            const double y0 = std::max(lower, v - side.to), y1 = std::min(upper, v - side.from);
            if (!(y0 < y1)) {
                continue;
            }
            for (int i = x.pieceAt(y0); i < static_cast<int>(pieces.size()); ++i) {
                const double from = std::max(y0, pieces[i].lo);
                const double to = std::min(y1, pieces[i].hi);
                if (from >= y1) {
                    break;
                }
                if (to > from) {
                    // density(v - y) = density(v - from) - slope (y - from)
                    sum += x.weightedIntegral(i, from, to, density((v - from)), -side.slope);
                }
            }
        }
        return std::clamp(sum, 0.0, 1.0);
    };

    std::vector<double> kinks;
    const std::vector<double>& old = x.kinks();
    if (old.size() * 3 <= KinkLimit) {
        kinks.reserve(old.size() * 3);
        for (double kink : old) {
            kinks.push_back(kink);
            kinks.push_back(kink + c);
            kinks.push_back(kink + w);
        }
    } else {
        kinks = {lower, upper + w};
    }
    return PiecewiseCdf::fit(cdf, kinks, tolerance);
}

}  // namespace kavren
