#include "compute/estimate_component.h"

namespace kavren {

const std::array<Real, 5>& fractileProbabilities() {
    static const std::array<Real, 5> probabilities = {
        Real::fromDouble(0.95), Real::fromDouble(0.75), Real::fromDouble(0.5),
        Real::fromDouble(0.25), Real::fromDouble(0.05)};
    return probabilities;
}

namespace {

// The variance expression in its fixed order of evaluation. Rounding can leave a
// residue for (nearly) equal values: a point value has no spread at all, and a
// negative residue is no variance.
Real triangleVariance(Real a, Real c, Real b) {
    if (a == c && c == b) {
        return Real();
    }
    Real v = a * a + c * c;
    v = v + b * b;
    v = v - a * c;
    v = v - a * b;
    v = v - c * b;
    static const Real eighteen = Real::fromInteger(18);
    v = v / eighteen;
    return v.isNegative() ? Real() : v;
}

Real triangleFractile(Real a, Real c, Real b, Real p) {
    static const Real one = Real::fromInteger(1);
    if (a < c && c < b) {
        Real r = (b - c) / (b - a);
        if (r <= p) {
            return squareRoot(((one - p) * (b - a)) * (c - a)) + a;
        }
        return b - squareRoot(((b - a) * p) * (b - c));
    }
    if (a == c) {
        return b - squareRoot(p) * (b - a);
    }
    return squareRoot(one - p) * (b - a) + a;
}

}  // namespace

ComponentEstimate estimateComponent(Real minimum, Real mode, Real maximum) {
    const Real a = minimum, c = mode, b = maximum;
    ComponentEstimate e;
    static const Real three = Real::fromInteger(3);
    e.mean = ((a + c) + b) / three;
    e.standardDeviation = squareRoot(triangleVariance(a, c, b));
    const std::array<Real, 5>& probabilities = fractileProbabilities();
    e.fractiles[0] = a;
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        e.fractiles[i + 1] = triangleFractile(a, c, b, probabilities[i]);
    }
    e.fractiles[6] = b;
    return e;
}

}  // namespace kavren
