#pragma once

#include <string>

#include "number/real.h"

namespace kavren {

// The shortest decimal text of `value` that reads back as the same real, both by the
// program's own conversion (parseReal) and as a double rounded to a real (what a script's
// parser and Real::fromDouble make of it), with an exponent only where that is shorter:
// "0.1", "1162091.25", "0.000125", "1e+06", "-2.5e-07".
std::string shortestRealText(Real value);

}  // namespace kavren
