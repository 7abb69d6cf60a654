#pragma once

#include "compute/piecewise_cdf.h"
#include "compute/triangle_characteristic.h"

namespace kavren {

// The distribution function of one triangle that starts at 0, fitted exactly (its two
// sides are quadratics).
PiecewiseCdf triangleCdf(const TriangleSpread& triangle, double tolerance);

// The distribution function of X + T, from that of X and an independent triangle T that
// starts at 0: each value the exact integral of X's pieces against T's density, fitted to
// `tolerance`. The kinks are those of X moved by T's minimum, mode and maximum (only the
// support's ends once they would be more than a few thousand: the sum is smooth by then).
PiecewiseCdf addTriangle(const PiecewiseCdf& x, const TriangleSpread& triangle, double tolerance);

}  // namespace kavren
