#pragma once

#include "compute/run_summary.h"

namespace kavren {

struct AggregateEstimate {
    Real mean;
    Real standardDeviation;
    Fractiles fractiles{};
};

// The estimates of the sum of all components, from the running sums, blended between
// full dependency (d = 1) and independence (d = 0) by the degree of dependency.
// A result beyond the largest real throws RuntimeError 205.
AggregateEstimate aggregateEstimates(const RunSummary& summary);

}  // namespace kavren
