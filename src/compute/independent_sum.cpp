#include "compute/independent_sum.h"

#include <algorithm>
#include <optional>

#include "compute/cdf_convolution.h"
#include "compute/fourier_sum.h"
#include "compute/negligible_parts.h"

namespace kavren {

namespace {

// What each stage may add to the error in probability: taking narrow parts as their means,
// the Fourier series (its window and its cut), and each fit of pieces.
constexpr double StageTolerance = 1e-13;
constexpr double FitTolerance = 2e-14;
// The most terms a Fourier series may take (each value of the distribution function costs
// that many steps), and the most terms times parts (a few milliseconds): beyond them the
// widest part is added to the series of the others instead.
constexpr int FourierTermLimit = 2048;
constexpr double FourierWorkLimit = 5e5;
// This many parts or fewer are added to each other exactly, piece by piece: their sum is a
// polynomial between at most 3^6 points.
constexpr std::size_t ExactPartLimit = 6;

PiecewiseCdf exactSum(const std::vector<TriangleSpread>& widestFirst) {
    PiecewiseCdf sum = triangleCdf(widestFirst.back(), FitTolerance);
    for (std::size_t i = widestFirst.size() - 1; i-- > 0;) {
        sum = addTriangle(sum, widestFirst[i], FitTolerance);
    }
    return sum;
}

// The sum of `widestFirst`: the widest parts that dominate (those without which a
// Fourier series of the rest is within its work limit) are added one by one, narrowest
// first, to the series of the rest, or all parts exactly when they are few.
PiecewiseCdf spreadOf(const std::vector<TriangleSpread>& widestFirst) {
    std::size_t dominant = 0;
    std::optional<PiecewiseCdf> sum;
    while (!sum) {
        const std::vector<TriangleSpread> rest(widestFirst.begin() + dominant, widestFirst.end());
        if (rest.size() <= ExactPartLimit) {
            sum = exactSum(rest);
        } else if (const auto series =
                       FourierSum::of(rest, StageTolerance, FourierTermLimit, FourierWorkLimit)) {
            sum = PiecewiseCdf::fit([&series](double y) { return series->cdf(y); },
                                    {series->windowStart(), series->windowEnd()}, FitTolerance);
        } else {
            ++dominant;
        }
    }
    for (std::size_t i = dominant; i-- > 0;) {
        sum = addTriangle(*sum, widestFirst[i], FitTolerance);
    }
    return *sum;
}

}  // namespace

IndependentSum::IndependentSum(const std::vector<TrianglePart>& parts) {
    long double lowest = 0, highest = 0, origin = 0;
    std::vector<TriangleSpread> spreads;
    for (const TrianglePart& part : parts) {
        lowest += part.minimum;
        highest += part.maximum;
        origin += part.minimum;
        const double width = part.maximum - part.minimum;
        if (width > 0) {
            // A mode outside its part (only in files made by other means) is taken at the
            // nearer end.
            const double fraction = std::clamp((part.mode - part.minimum) / width, 0.0, 1.0);
            spreads.push_back({width, fraction});
        }
    }
    lowest_ = static_cast<double>(lowest);
    highest_ = static_cast<double>(highest);
    std::sort(spreads.begin(), spreads.end(),
              [](const TriangleSpread& a, const TriangleSpread& b) { return a.width < b.width; });
    const std::size_t negligible = negligiblePartCount(spreads, StageTolerance);
    for (std::size_t i = 0; i < negligible; ++i) {
        origin += spreads[i].width * (1 + spreads[i].modeFraction) / 3;
    }
    spreads.erase(spreads.begin(), spreads.begin() + negligible);
    origin_ = origin;
    if (spreads.empty()) {
        return;
    }
    constant_ = false;
    std::reverse(spreads.begin(), spreads.end());
    spread_ = spreadOf(spreads);
}

double IndependentSum::probabilityAtMost(double x) const {
    if (constant_) {
        return x >= static_cast<double>(origin_) ? 1 : 0;
    }
    if (x < lowest_) {
        return 0;
    }
    if (x >= highest_) {
        return 1;
    }
    return spread_.cdf(static_cast<double>(static_cast<long double>(x) - origin_));
}

double IndependentSum::valueAt(double q) const {
    if (constant_) {
        return static_cast<double>(origin_);
    }
    if (q <= 0) {
        return lowest_;
    }
    if (q >= 1) {
        return highest_;
    }
    const double value = static_cast<double>(origin_ + spread_.quantile(q));
    return std::clamp(value, lowest_, highest_);
}

}  // namespace kavren
