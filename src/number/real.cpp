#include "number/real.h"

#include <bit>
#include <cmath>

#include "base/program_end.h"
#include "number/real_rounding.h"

namespace kavren {

namespace {

// Rounds a double to 40 bits. `excess` tells where the exact value lies when the
// double is itself a rounded result: > 0 farther from zero than the double, < 0
// nearer to zero, 0 exactly on it. It only matters when the double sits on a
// midpoint between two reals, the one case where rounding twice goes wrong.
double roundDouble(double value, double excess) {
    if (!onMidpoint(value)) {
        return roundedOffMidpoint(value);
    }
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~DroppedMask;
    const bool up = excess != 0 ? excess > 0 : ((bits >> DroppedBits) & 1) != 0;
    if (up) {
        bits += std::uint64_t{1} << DroppedBits;  // a carry moves into the exponent
    }
    return std::bit_cast<double>(bits);
}

// The error (exact minus value) as seen from zero: positive when the exact value lies
// farther from zero than `value`.
double awayFromZero(double value, double error) {
    return value < 0 ? -error : error;
}

}  // namespace

double roundToSignificand(std::uint64_t m, int exponent2, bool sticky) {
    const int length = std::bit_width(m);
    if (length > SignificandBits) {
        const int shift = length - SignificandBits;
        const std::uint64_t rest = m & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        m >>= shift;
        exponent2 += shift;
        if (rest > half || (rest == half && (sticky || (m & 1) != 0))) {
            ++m;  // may reach 2^40, one bit longer
        }
    }
    // Assemble the double directly: leading bit at 2^(exponent2 + length - 1).
    const int bits = std::bit_width(m);
    const auto biased = static_cast<std::uint64_t>(exponent2 + bits - 1 + 1023);
    const std::uint64_t fraction = (m << (53 - bits)) & ((std::uint64_t{1} << 52) - 1);
    return std::bit_cast<double>((biased << 52) | fraction);
}

namespace {

// Every rounded result passes here: magnitudes below the smallest real become 0,
// beyond the largest they end the program. Adding zero turns -0 into +0.
double checkRange(double rounded, const char* location) {
    const double size = std::fabs(rounded);
    if (size > LargestReal) {
        throw RuntimeError{FloatingPointOverflow, location, {}};
    }
    return size < SmallestReal ? 0.0 : rounded + 0.0;
}

}  // namespace

Real Real::fromLongInteger(std::int64_t value) {
    const std::uint64_t size =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : value;
    if (size == 0) {
        return Real{};
    }
    const double rounded = roundToSignificand(size, 0, false);
    Real result;
    result.value_ = checkRange(value < 0 ? -rounded : rounded, "Real::fromInteger");
    return result;
}

Real Real::fromDouble(double value) {
    if (std::isnan(value)) {
        throw RuntimeError{InvalidFloatingPointOperation, "Real::fromDouble", {}};
    }
    if (std::isinf(value)) {
        throw RuntimeError{FloatingPointOverflow, "Real::fromDouble", {}};
    }
    if (std::fabs(value) < SmallestReal / 2) {
        return Real{};  // also keeps denormal doubles out of the bit rounding
    }
    Real result;
    result.value_ = checkRange(roundDouble(value, 0), "Real::fromDouble");
    return result;
}

Real Real::add(Real a, Real b) {
    const double x = a.value_;
    const double y = b.value_;
    const double sum = x + y;
    double error = 0;
    if (onMidpoint(sum)) {
        const double yPart = sum - x;  // exact error of the sum (two-sum)
        error = (x - (sum - yPart)) + (y - yPart);
    }
    Real result;
    result.value_ = checkRange(roundDouble(sum, awayFromZero(sum, error)), "Real::add");
    return result;
}

Real Real::multiply(Real a, Real b) {
    const double product = a.value_ * b.value_;
    double error = 0;
    if (onMidpoint(product)) {
        error = std::fma(a.value_, b.value_, -product);
    }
    Real result;
    result.value_ =
        checkRange(roundDouble(product, awayFromZero(product, error)), "Real::multiply");
    return result;
}

Real Real::divide(Real a, Real b) {
    if (b.value_ == 0) {
        throw RuntimeError{DivisionByZero, "Real::divide", {}};
    }
    const double quotient = a.value_ / b.value_;
    double error = 0;
    if (onMidpoint(quotient)) {
        // a - quotient * b is exact; its sign over b's is that of a / b - quotient.
        const double remainder = std::fma(-quotient, b.value_, a.value_);
        error = b.value_ < 0 ? -remainder : remainder;
    }
    Real result;
    result.value_ =
        checkRange(roundDouble(quotient, awayFromZero(quotient, error)), "Real::divide");
    return result;
}

// The square roots squareRoot leaves: of 0, of a negative number and those on a midpoint.
Real Real::rootOnMidpoint(Real x) {
    const double value = x.toDouble();
    if (value < 0) {
        throw RuntimeError{InvalidFloatingPointOperation, "squareRoot", {}};
    }
    const double root = std::sqrt(value);
    if (!onMidpoint(root)) {
        return Real(roundedOffMidpoint(root));  // 0
    }
    const double error = std::fma(-root, root, value);  // exact: x - root^2
    return Real(roundDouble(root, error));
}

std::int64_t roundToInteger(Real x) {
    const double rounded = std::round(x.toDouble());  // exact, halves away from zero
    if (rounded < -0x1p63 || rounded >= 0x1p63) {
        throw RuntimeError{InvalidFloatingPointOperation, "roundToInteger", {}};
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace kavren
