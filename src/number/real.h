#pragma once

#include <cstdint>

namespace kavren {

// The program's one floating-point type: a 40-bit significand, a sign and an
// 8-bit exponent. Every result is rounded to 40 bits (to nearest, ties to even);
// magnitudes below the smallest real become 0, and a result beyond the largest
// (about 1.7014e38) throws RuntimeError 205.
class Real {
  public:
    constexpr Real() = default;  // zero

    // Nearest real to an integer or a double (ties to even); overflow throws 205.
    static Real fromInteger(std::int64_t value);
    static Real fromDouble(double value);

    // The exact value (every real is exactly representable as a double).
    constexpr double toDouble() const { return value_; }

    Real operator-() const;
    friend Real operator+(Real a, Real b);
    friend Real operator-(Real a, Real b);
    friend Real operator*(Real a, Real b);
    friend Real operator/(Real a, Real b);  // division by zero throws RuntimeError 200
    Real& operator+=(Real other) { return *this = *this + other; }

    friend bool operator==(Real a, Real b) { return a.value_ == b.value_; }
    friend bool operator<(Real a, Real b) { return a.value_ < b.value_; }
    friend bool operator<=(Real a, Real b) { return a.value_ <= b.value_; }
    friend bool operator>(Real a, Real b) { return a.value_ > b.value_; }
    friend bool operator>=(Real a, Real b) { return a.value_ >= b.value_; }

    bool isNegative() const { return value_ < 0; }
    bool isZero() const { return value_ == 0; }

  private:
    double value_ = 0.0;
};

// Square root rounded to 40 bits; a negative argument throws RuntimeError 207.
Real squareRoot(Real x);

// The nearest integer, halfway cases away from zero; beyond the 64-bit integers it
// throws RuntimeError 207.
std::int64_t roundToInteger(Real x);

}  // namespace kavren
