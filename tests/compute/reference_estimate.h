#pragma once

// The fractiles of a triangle as the program computed them before the differences of the
// parameters were taken once for all five: every expression evaluated whole for each
// probability, kept unchanged so that the tests can hold today's fractiles to them bit for bit.
#include <algorithm>
#include <array>

#include "compute/estimate_component.h"
#include "number/real.h"

namespace kavren::test::reference {

inline Real triangleFractile(Real a, Real c, Real b, Real p) {
    const Real one = Real::fromInteger(1);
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

// F95 to F5 in the order the program evaluated them.
inline std::array<Real, 5> triangleFractiles(Real a, Real c, Real b) {
    std::array<Real, 5> fractiles;
    for (std::size_t i = 0; i < fractiles.size(); ++i) {
        fractiles[i] = triangleFractile(a, c, b, fractileProbabilities()[i]);
    }
    return fractiles;
}

// The whole estimate as it was evaluated, the mean and the variance first: a fault (an
// overflow) ends it where the former order met it.
inline ComponentEstimate estimateComponent(Real a, Real c, Real b) {
    ComponentEstimate e;
    e.mean = ((a + c) + b) / Real::fromInteger(3);
    if (!(a == c && c == b)) {
        Real v = a * a + c * c;
        v = v + b * b;
        v = v - a * c;
        v = v - a * b;
        v = v - c * b;
        v = v / Real::fromInteger(18);
        e.standardDeviation = v.isNegative() ? Real() : squareRoot(v);
    }
    const std::array<Real, 5> fractiles = triangleFractiles(a, c, b);
    e.fractiles[0] = a;
    std::copy(fractiles.begin(), fractiles.end(), e.fractiles.begin() + 1);
    e.fractiles[6] = b;
    return e;
}

}  // namespace kavren::test::reference
