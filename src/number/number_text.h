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

// A number's text held in place, for the many numbers of a report: no allocation.
class FormattedNumber {
  public:
    std::string_view view() const { return {bytes_, static_cast<std::size_t>(length_)}; }

    // Room for any text and the fixed-size copies that make it: the longest fixed text is a
    // sign, 39 integer digits, the point and 11 decimals.
    static constexpr int Capacity = 64;

  private:
    friend FormattedNumber formattedNumber(Real x, int width);
    char bytes_[Capacity];
    int length_ = 0;
};

// formatNumber's text, held in place.
FormattedNumber formattedNumber(Real x, int width);

// Decimal digits of a whole number, minus sign when negative, blanks in front to `width`.
std::string wholeNumberText(std::int64_t value, int width);

}  // namespace kavren
