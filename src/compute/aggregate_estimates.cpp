#include "compute/aggregate_estimates.h"

namespace kavren {

AggregateEstimate aggregateEstimates(const RunSummary& summary) {
    const Real d = summary.dependency;
    const Real m = summary.meanSum;
    const Fractiles& sums = summary.fractileSums;

    AggregateEstimate aggregate;
    aggregate.mean = m;
    if (d == Real::fromInteger(1)) {
        aggregate.standardDeviation = summary.sdSum;
        aggregate.fractiles = sums;
        return aggregate;
    }

    // Independence: a normal approximation around the sum of the means.
    const Real z95 = Real::fromDouble(1.645);
    const Real z75 = Real::fromDouble(0.674);
    const Real s = squareRoot(summary.varianceSum);
    const Fractiles independent{sums[0],     m - z95 * s, m - z75 * s, m,
                                z75 * s + m, z95 * s + m, sums[6]};
    if (d.isZero()) {
        aggregate.standardDeviation = s;
        aggregate.fractiles = independent;
        return aggregate;
    }

    aggregate.standardDeviation = (summary.sdSum - s) * d + s;
    aggregate.fractiles[0] = sums[0];
    for (int i = 1; i < FractileCount - 1; ++i) {
        aggregate.fractiles[i] = (sums[i] - independent[i]) * d + independent[i];
    }
    aggregate.fractiles[6] = sums[6];
    return aggregate;
}

}  // namespace kavren
