#pragma once

#include <string>

#include "number/real.h"

namespace kavren {

// The shortest decimal text of `value` that reads back as the same real, both by the
// program's own conversion (parseReal) and as a double rounded to a real (what a script's
// parser and Real::fromDouble make of it), with an exponent only where that is shorter:
// "0.1", "1162091.25", "0.000125", "1e+06", "-2.5e-07".
std::string shortestRealText(Real value);

// What that text is written from: the sign, the significant digits (no trailing zeros; "0"
// for zero) and the power of ten of the first.
struct ShortestDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
ShortestDigits shortestRealDigits(Real value);

}  // namespace kavren
