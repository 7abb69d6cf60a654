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

// The value of a number text as the editor takes it where it compares or draws: the text's
// value, or 0 for a text that does not convert.
Real valueOrZero(std::string_view text);

}  // namespace kavren
