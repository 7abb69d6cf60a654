#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "number/real.h"

namespace kavren {

// Fixed-point form: optional minus, integer digits, then a point and `decimals`
// digits (decimals above 11 are taken as 11); blanks in front up to `width`.
std::string fixedForm(Real x, int width, int decimals);

// Exponent form: sign or blank, d.ddd, "E", exponent sign and two digits;
// f = width - 7 digits after the point, clamped to 1..10.
std::string exponentForm(Real x, int width);

// The short display form of component values and estimates (at most 12 characters,
// except the exponent form for widths above 12 is cut to 12 first).
std::string formatNumber(Real x, int width);

// formatNumber's text written in place, for the many numbers of a report (no allocation, no
// copy): right-aligned, it ends just before `end` and begins its length (returned) before it.
// Up to NumberOverrun bytes from `end` on may be written over as well, since the text is put
// together in fixed-size pieces.
int writeNumberBefore(char* end, Real x, int width);
inline constexpr int NumberOverrun = 24;

// Decimal digits of a whole number, minus sign when negative, blanks in front to `width`.
std::string wholeNumberText(std::int64_t value, int width);

}  // namespace kavren
