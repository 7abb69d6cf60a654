#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "compute/triangle_characteristic.h"

namespace kavren {

// The distribution function of a sum of independent triangles that each start at 0, from
// the Fourier series of its density on a window [lo, hi] that holds all but a negligible
// share of the probability (Hoeffding's bound). The series is cut where a bound of the
// characteristic function says the rest of it is below the tolerance.
class FourierSum {
  public:
    // The series for `parts` (each of width above 0), with an error in probability of at
    // most `tolerance` on the window; nullopt when that would take more than `termLimit`
    // terms or more than `workLimit` terms times parts (a few wide triangles whose
    // characteristic functions fall slowly).
    static std::optional<FourierSum> of(const std::vector<TriangleSpread>& parts, double tolerance,
                                        int termLimit, double workLimit);

    double windowStart() const { return start_; }
    double windowEnd() const { return start_ + length_; }
    int terms() const { return static_cast<int>(terms_.size()); }

    // P(sum <= y): 0 before the window, 1 after it.
    double cdf(double y) const;

  private:
    double start_ = 0;
    double length_ = 0;
    // c_k / (pi k) for k = 1, 2, ..., c_k = E[exp(2 pi i k (sum - start) / length)].
    std::vector<std::complex<double>> terms_;
    double constant_ = 0;  // the sum of the imaginary parts of terms_
};

}  // namespace kavren
