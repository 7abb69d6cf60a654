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

// What the fractiles of every triangle take of each probability p: p, 1 - p and their square
// roots, computed once (the same reals the expressions give each time they are evaluated).
struct FractileTerms {
    Real p;
    Real complement;
    Real root;
    Real complementRoot;
};

const std::array<FractileTerms, 5>& fractileTerms() {
    static const std::array<FractileTerms, 5> terms = [] {
        const Real one = Real::fromInteger(1);
        std::array<FractileTerms, 5> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const Real p = fractileProbabilities()[i];
            made[i] = {p, one - p, squareRoot(p), squareRoot(one - p)};
        }
        return made;
    }();
    return terms;
}

// F95 to F5 of the triangle in fractiles[1..5]; the differences of the parameters are taken
// once for all five, in the order the expressions first need them (a fault of one is a
// fault of the first fractile already).
void triangleFractiles(Real a, Real c, Real b, Fractiles& fractiles) {
    const std::array<FractileTerms, 5>& terms = fractileTerms();
    if (a < c && c < b) {
        const Real above = b - c;
        const Real range = b - a;
        const Real r = above / range;
        const Real below = c - a;  // no larger than the range
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const FractileTerms& t = terms[i];
            fractiles[i + 1] = r <= t.p ? squareRoot((t.complement * range) * below) + a
                                        : b - squareRoot((range * t.p) * above);
        }
        return;
    }
    const Real range = b - a;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        fractiles[i + 1] = a == c ? b - terms[i].root * range : terms[i].complementRoot * range + a;
    }
}

}  // namespace

ComponentEstimate estimateComponent(Real minimum, Real mode, Real maximum) {
    const Real a = minimum, c = mode, b = maximum;
    ComponentEstimate e;
    static const Real three = Real::fromInteger(3);
    e.mean = ((a + c) + b) / three;
    e.standardDeviation = squareRoot(triangleVariance(a, c, b));
    e.fractiles[0] = a;
    triangleFractiles(a, c, b, e.fractiles);
    e.fractiles[6] = b;
    return e;
}

}  // namespace kavren
