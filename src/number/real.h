#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "number/real_rounding.h"

namespace kavren {

// The program's one floating-point type: a 40-bit significand, a sign and an
// 8-bit exponent. Every result is rounded to 40 bits (to nearest, ties to even);
// magnitudes below the smallest real become 0, and a result beyond the largest
// (about 1.7014e38) throws RuntimeError 205.
class Real {
  public:
    constexpr Real() = default;  // zero

    // Nearest real to an integer or a double (ties to even); overflow throws 205.
    static Real fromInteger(std::int64_t value) {
        // An integer of at most 40 bits is a real as it stands.
        return value > -WholeLimit && value < WholeLimit ? Real(static_cast<double>(value))
                                                         : fromLongInteger(value);
    }
    static Real fromDouble(double value);

    // The exact value (every real is exactly representable as a double).
    constexpr double toDouble() const { return value_; }

    Real operator-() const { return Real(value_ == 0 ? 0.0 : -value_); }
    // Where the double result lies off the midpoints between two reals and within the range,
    // it is rounded here, in line; the rest (midpoints, zero, the ends of the range) is left
    // to the full operation.
    friend Real operator+(Real a, Real b) {
        const double sum = a.value_ + b.value_;
        return roundsInLine(sum) ? Real(roundedInLine(sum)) : add(a, b);
    }
    friend Real operator-(Real a, Real b) {
        const double difference = a.value_ - b.value_;  // the same double as a + -b
        return roundsInLine(difference) ? Real(roundedInLine(difference)) : add(a, -b);
    }
    friend Real operator*(Real a, Real b) {
        const double product = a.value_ * b.value_;
        return roundsInLine(product) ? Real(roundedInLine(product)) : multiply(a, b);
    }
    // Division by zero throws RuntimeError 200.
    friend Real operator/(Real a, Real b) {
        const double quotient = a.value_ / b.value_;
        return b.value_ != 0 && roundsInLine(quotient) ? Real(roundedInLine(quotient))
                                                       : divide(a, b);
    }
    Real& operator+=(Real other) { return *this = *this + other; }

    friend bool operator==(Real a, Real b) { return a.value_ == b.value_; }
    friend bool operator<(Real a, Real b) { return a.value_ < b.value_; }
    friend bool operator<=(Real a, Real b) { return a.value_ <= b.value_; }
    friend bool operator>(Real a, Real b) { return a.value_ > b.value_; }
    friend bool operator>=(Real a, Real b) { return a.value_ >= b.value_; }

    bool isNegative() const { return value_ < 0; }
    bool isZero() const { return value_ == 0; }

  private:
    friend Real squareRoot(Real x);

    explicit constexpr Real(double value) : value_(value) {}

    // Whether a double result can be rounded to 40 bits without its exact error: it is not
    // on a midpoint, and it stays a real: its exponent lies from the smallest real's to below
    // the largest real's (the few results with that one are left to the full operation, which
    // tells those beyond the largest). Zero, infinities and NaN lie outside.
    static bool roundsInLine(double result) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(result);
        const std::uint64_t exponent = (bits >> 52) & 0x7ff;
        return exponent - LowestInLineExponent <= HighestInLineExponent - LowestInLineExponent &&
               !onMidpoint(result);
    }
    static constexpr std::uint64_t LowestInLineExponent = 1023 - 128;   // of the smallest real
    static constexpr std::uint64_t HighestInLineExponent = 1023 + 125;  // below the largest's
    static double roundedInLine(double result) { return roundedOffMidpoint(result); }
    static constexpr std::int64_t WholeLimit = std::int64_t{1} << SignificandBits;
    static Real fromLongInteger(std::int64_t value);
    static Real rootOnMidpoint(Real x);
    static Real add(Real a, Real b);
    static Real multiply(Real a, Real b);
    static Real divide(Real a, Real b);

    double value_ = 0.0;
};

// Square root rounded to 40 bits; a negative argument throws RuntimeError 207. The root of a
// real is a real's size (2^-64 to 2^64) or 0, so no range is checked; off the midpoints it is
// rounded in line.
inline Real squareRoot(Real x) {
    if (x.value_ > 0) {
        const double root = std::sqrt(x.value_);
        if (!onMidpoint(root)) {
            return Real(roundedOffMidpoint(root));
        }
    }
    return Real::rootOnMidpoint(x);
}

// The nearest integer, halfway cases away from zero; beyond the 64-bit integers it
// throws RuntimeError 207.
std::int64_t roundToInteger(Real x);

}  // namespace kavren
