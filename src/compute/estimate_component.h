#pragma once

#include <array>

#include "compute/run_summary.h"
#include "number/real.h"

namespace kavren {

// Exceedance probabilities of F95, F75, F50, F25 and F5.
const std::array<Real, 5>& fractileProbabilities();

// Mean, standard deviation and the seven fractiles of the triangular distribution
// with the given Min., Mode and Max.; the name is left empty. A result beyond the
// largest real throws RuntimeError 205.
ComponentEstimate estimateComponent(Real minimum, Real mode, Real maximum);

}  // namespace kavren
