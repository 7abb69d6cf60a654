#pragma once

#include <cstddef>
#include <vector>

#include "compute/triangle_characteristic.h"

namespace kavren {

// How many of the narrowest parts (`parts` sorted by width, narrowest first) may each be
// taken as its mean while the sum's distribution function moves by at most `tolerance`
// anywhere; at least one part is always kept. With Z the parts taken as means and R the
// rest, |P(R + Z <= x) - P(R + E[Z] <= x)| is at most 4 Var(Z) / (W1 W2) when R holds the
// two widest parts, of widths W1 and W2 (the density of R then has a derivative of at
// most 8 / (W1 W2)), and at most 2 sd(Z) / W1 in any case (its density is at most 2 / W1).
std::size_t negligiblePartCount(const std::vector<TriangleSpread>& parts, double tolerance);

}  // namespace kavren
