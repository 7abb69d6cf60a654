#pragma once

#include <optional>
#include <vector>

#include "compute/computed_run.h"
#include "compute/independent_sum.h"
#include "compute/total_curve.h"

namespace kavren {

// The total of the components in its two models, at each probability q of not exceeding:
// - exact: d times the sum of the components' values not exceeded with probability q
//   (full dependency) plus 1 - d times the value of their independent sum not exceeded
//   with probability q, that sum's distribution computed exactly;
// - approximation: the computation's own blend, whose independent part is normal (the sum
//   of the means plus the exact normal deviate at q times the independent standard
//   deviation), as the total's S-curve draws it.
// With d the degree of dependency as the computation used it. Both have the computation's
// mean and standard deviation; only their fractiles differ.
class TotalModels {
  public:
    TotalModels(std::vector<TrianglePart> parts, double dependency, double meanSum,
                double independentSd);

    double dependency() const { return dependency_; }

    // The value not exceeded with probability q (0 < q < 1; the exact one also at 0 and 1,
    // the sums of the minima and of the maxima). A dependency outside 0 to 1 extrapolates
    // the blend, as the report does.
    double exactValueAt(double q) const;
    double approximateValueAt(double q) const;

    // Whether the blend is a distribution: a dependency from 0 to 1.
    bool isDistribution() const { return dependency_ >= 0 && dependency_ <= 1; }

    // P(total <= x) in each model; none when the blend is no distribution.
    std::optional<double> exactProbabilityWithin(double x) const;
    std::optional<double> approximateProbabilityWithin(double x) const;

  private:
    // The sum of the components' values not exceeded with probability q.
    double dependentValueAt(double q) const;

    std::vector<TrianglePart> parts_;
    double dependency_;
    double meanSum_;
    double independentSd_;
    std::optional<IndependentSum> independent_;  // not needed at full dependency
};

// The two models of a computed run's total (with components), under the degree of
// dependency the computation used.
TotalModels totalModelsOf(const ComputedRun& run);

// The exact total of a run with components as the report's estimates: the computation's
// mean, standard deviation, F100 and F0, and the exact model's other fractiles, each rounded
// to a real (a result beyond the largest real throws RuntimeError 205); at full dependency,
// where the models are one, all of the report's.
AggregateEstimate exactAggregateOf(const ComputedRun& run);
AggregateEstimate exactAggregateOf(const ComputedRun& run, const TotalModels& models);

// Where the approximation lies farthest from the exact total, among the points of two curves
// at the same probabilities: the difference (approximation minus exact) and its
// probability; 0 at 0 when they agree everywhere.
struct CurveDifference {
    double difference = 0;
    double probability = 0;
};
CurveDifference largestDifference(const std::vector<CurvePoint>& approximation,
                                  const std::vector<CurvePoint>& exact);

}  // namespace kavren
