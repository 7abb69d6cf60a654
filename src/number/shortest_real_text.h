#pragma once

#include <string>
#include <string_view>

#include "number/real.h"

namespace kavren {

// How the form with an exponent writes it: at least two digits ("1e+06", "2.5e-07") or as
// few as it has ("1e+6", "2.5e-7").
enum class ExponentDigits { AtLeastTwo, Fewest };

// A shortest text held in place, for the many numbers of an export: no allocation.
class ShortestText {
  public:
    std::string_view view() const { return {bytes_, static_cast<std::size_t>(length_)}; }

    // Room for any such text: a sign, 17 digits, a point and "e-128", or the form without an
    // exponent where that is no longer.
    static constexpr int Capacity = 32;

  private:
    friend ShortestText shortestText(Real value, ExponentDigits exponentDigits);
    char bytes_[Capacity];
    int length_ = 0;
};

// The shortest decimal text of `value` that reads back as the same real, both by the
// program's own conversion (parseReal) and as a double rounded to a real (what a script's
// parser and Real::fromDouble make of it), with an exponent only where that is shorter (the
// lengths compared with the exponent's two digits at least, whichever way it is then
// written): "0.1", "1162091.25", "0.000125", "1e+06", "-2.5e-07".
ShortestText shortestText(Real value, ExponentDigits exponentDigits);

// shortestText written into `out`, which has room for ShortestText::Capacity bytes; returns
// the text's length.
int writeShortestText(Real value, ExponentDigits exponentDigits, char* out);

// shortestText with two exponent digits at least, as a string.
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
