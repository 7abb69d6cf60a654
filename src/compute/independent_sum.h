#pragma once

#include <vector>

#include "compute/piecewise_cdf.h"
#include "compute/total_curve.h"

namespace kavren {

// The exact distribution of the sum of independent triangular parts (a part with Min. =
// Mode = Max. is a constant), to within about 1e-12 in probability: the parts that cannot
// move it by that much are taken as their means; many parts of a like size come from the
// Fourier series of the sum's density; a few wide ones that dominate are added to that (or
// to each other) by exact integrals of piecewise polynomials.
class IndependentSum {
  public:
    explicit IndependentSum(const std::vector<TrianglePart>& parts);

    // The sums of the minima and of the maxima.
    double lowest() const { return lowest_; }
    double highest() const { return highest_; }

    // P(sum <= x).
    double probabilityAtMost(double x) const;

    // The value not exceeded with probability q: the smallest x with P(sum <= x) >= q, the
    // sum of the minima at q <= 0 and of the maxima at q >= 1.
    double valueAt(double q) const;

  private:
    double lowest_ = 0;
    double highest_ = 0;
    long double origin_ = 0;  // the value that 0 of the spread's distribution stands for
    bool constant_ = true;    // no part is uncertain
    PiecewiseCdf spread_;
};

}  // namespace kavren
