#pragma once

#include <string_view>

#include "number/real.h"

namespace kavren {

struct ParsedReal {
    Real value;       // 0 on failure
    bool ok = false;  // whether the text has the accepted syntax and fits the real type
};

// Converts a number text by the program's one exact syntax: leading blanks, optional
// sign, digits, optional point and digits, optional exponent; nothing after it.
ParsedReal parseReal(std::string_view text);

}  // namespace kavren
