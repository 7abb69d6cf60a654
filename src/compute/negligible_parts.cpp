/*
 * Takes parts from the narrowest up, summing their variances, until one more would push the bound
 * on the shift past the tolerance.
 */
#include "compute/negligible_parts.h"

#include <algorithm>
#include <cmath>

namespace kavren {

std::size_t negligiblePartCount(const std::vector<TriangleSpread>& parts, double tolerance) {
    const std::size_t n = parts.size();
    if (n < 2) {
        return 0;
    }
    const double widest = parts[n - 1].width, second = parts[n - 2].width;
    std::size_t taken = 0;
    double variance = 0;
    while (taken + 1 < n) {
        const double next = variance + spreadVariance(parts[taken]);
        double shift = 2 * std::sqrt(next) / widest;
        // With taken + 2 == n only the widest part would remain, and this bound needs two.
        if (taken + 2 < n) {
            shift = std::min(shift, 4 * next / (widest * second));
        }
        if (shift > tolerance) {
            break;
        }
        variance = next;
        ++taken;
    }
    return taken;
}

}  // namespace kavren
