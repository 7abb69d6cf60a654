#include "compute/exact_total.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kavren {

namespace {

// The largest q in [0, 1] with value(q) <= x, for a value that never falls with q: 0 when
// even value(0) exceeds x.
template <typename Value>
double probabilityBelow(const Value& value, double x) {
    if (x < value(0.0)) {
        return 0;
    }
    if (x >= value(1.0)) {
        return 1;
    }
    double lo = 0, hi = 1;  // value(lo) <= x < value(hi)
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double middle = lo + (hi - lo) / 2;
        if (!(middle > lo && middle < hi)) {
            break;
        }
        (value(middle) <= x ? lo : hi) = middle;
    }
    return lo;
}

double normalProbability(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

}  // namespace

TotalModels::TotalModels(std::vector<TrianglePart> parts, double dependency, double meanSum,
                         double independentSd)
    : parts_(std::move(parts)),
      dependency_(dependency),
      meanSum_(meanSum),
      independentSd_(independentSd) {
    if (dependency_ != 1) {
        independent_.emplace(parts_);
    }
}

double TotalModels::dependentValueAt(double q) const {
    // The same sum as the approximation's, so that at full dependency both are one number.
    return totalValueAt(parts_, 1, meanSum_, independentSd_, q);
}

double TotalModels::exactValueAt(double q) const {
    const double dependent = dependentValueAt(q);
    if (dependency_ == 1) {
        return dependent;
    }
    const double independent = independent_->valueAt(q);
    if (dependency_ == 0) {
        return independent;
    }
    return dependency_ * dependent + (1 - dependency_) * independent;
}

double TotalModels::approximateValueAt(double q) const {
    return totalValueAt(parts_, dependency_, meanSum_, independentSd_, q);
}

std::optional<double> TotalModels::exactProbabilityWithin(double x) const {
    if (!isDistribution()) {
        return std::nullopt;
    }
    if (dependency_ == 0) {
        return independent_->probabilityAtMost(x);
    }
    return probabilityBelow([this](double q) { return exactValueAt(q); }, x);
}

std::optional<double> TotalModels::approximateProbabilityWithin(double x) const {
    if (!isDistribution()) {
        return std::nullopt;
    }
    if (dependency_ == 1) {
        return probabilityBelow([this](double q) { return dependentValueAt(q); }, x);
    }
    // The normal part runs from minus to plus infinity: the search is over the normal
    // deviate z, which keeps the probabilities of the far tails to their own precision.
    const auto value = [this](double z) {
        const double q = normalProbability(z);
        return dependency_ * dependentValueAt(q) +
               (1 - dependency_) * (meanSum_ + z * independentSd_);
    };
    constexpr double Reach = 38;  // beyond it the probabilities are 0 and 1 in a double
    if (x < value(-Reach)) {
        return 0.0;
    }
    if (x >= value(Reach)) {
        return 1.0;
    }
    double lo = -Reach, hi = Reach;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double middle = lo + (hi - lo) / 2;
        if (!(middle > lo && middle < hi)) {
            break;
        }
        (value(middle) <= x ? lo : hi) = middle;
    }
    return normalProbability(lo);
}

TotalModels totalModelsOf(const ComputedRun& run) {
    return TotalModels(trianglePartsOf(run.table), run.summary.dependency.toDouble(),
                       run.summary.meanSum.toDouble(),
                       std::sqrt(run.summary.varianceSum.toDouble()));
}

AggregateEstimate exactAggregateOf(const ComputedRun& run) {
    return exactAggregateOf(run, totalModelsOf(run));
}

AggregateEstimate exactAggregateOf(const ComputedRun& run, const TotalModels& models) {
    AggregateEstimate exact;
    if (run.aggregate) {
        exact.mean = run.aggregate->mean;
        exact.standardDeviation = run.aggregate->standardDeviation;
    }
    for (int i = 0; i < FractileCount; ++i) {
        exact.fractiles[i] = Real::fromDouble(models.exactValueAt(FractileNotExceeding[i]));
    }
    if (run.aggregate) {
        // The sums of the minima and of the maxima are the report's, and at full dependency
        // so is every fractile: the two models are one there.
        const bool dependent = run.summary.dependency == Real::fromInteger(1);
        for (int i = 0; i < FractileCount; ++i) {
            if (dependent || i == 0 || i == FractileCount - 1) {
                exact.fractiles[i] = run.aggregate->fractiles[i];
            }
        }
    }
    return exact;
}

CurveDifference largestDifference(const std::vector<CurvePoint>& approximation,
                                  const std::vector<CurvePoint>& exact) {
    CurveDifference largest;
    for (std::size_t i = 0; i < std::min(approximation.size(), exact.size()); ++i) {
        const double difference = approximation[i].value - exact[i].value;
        if (std::abs(difference) > std::abs(largest.difference)) {
            largest = {difference, exact[i].probability};
        }
    }
    return largest;
}

}  // namespace kavren
