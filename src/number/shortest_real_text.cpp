#include "number/shortest_real_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "number/digit_pairs.h"
#include "number/parse_real.h"
#include "number/power_tables.h"
#include "number/real_rounding.h"

namespace kavren {

namespace {

using Wide = WideUnsigned;

constexpr int MostDigits = 17;  // enough for any double, and so for any real
constexpr int LongDigitCount = 19;

// value / 10^j for j from 0 to 19, each by its constant divisor (a multiplication and a
// shift, where a division by a divisor known only at run time takes tens of cycles).
std::uint64_t dividedByPowerOfTen(std::uint64_t value, std::size_t j) {
    switch (j) {
        case 0:
            return value / PowersOfTen[0];
        case 1:
            return value / PowersOfTen[1];
        case 2:
            return value / PowersOfTen[2];
        case 3:
            return value / PowersOfTen[3];
        case 4:
            return value / PowersOfTen[4];
        case 5:
            return value / PowersOfTen[5];
        case 6:
            return value / PowersOfTen[6];
        case 7:
            return value / PowersOfTen[7];
        case 8:
            return value / PowersOfTen[8];
        case 9:
            return value / PowersOfTen[9];
        case 10:
            return value / PowersOfTen[10];
        case 11:
            return value / PowersOfTen[11];
        case 12:
            return value / PowersOfTen[12];
        case 13:
            return value / PowersOfTen[13];
        case 14:
            return value / PowersOfTen[14];
        case 15:
            return value / PowersOfTen[15];
        case 16:
            return value / PowersOfTen[16];
        case 17:
            return value / PowersOfTen[17];
        case 18:
            return value / PowersOfTen[18];
        case 19:
            return value / PowersOfTen[19];
        default:
            return 0;
    }
}

// The significant digits of a text: `digits` as a whole number of `count` digits without
// trailing zeros (0, one digit, for zero), the first of them at the power of ten `exponent`.
struct FoundDigits {
    bool negative = false;
    std::uint64_t digits = 0;
    int count = 1;
    int exponent = 0;
};

// `digits` (`count` of them, below 10^19) with their trailing zeros taken off.
FoundDigits foundDigits(bool negative, std::uint64_t digits, int count, int exponent) {
    if (digits == 0) {
        return {negative, 0, 1, exponent};
    }
    while (digits % 10 == 0) {
        digits /= 10;
        --count;
    }
    return {negative, digits, count, exponent};
}

// The `count` digits (at most 9) of `digits`, spelled into `out` two at a time in 32 bits.
void spellFewDigits(std::uint32_t digits, int count, char* out) {
    int i = count;
    while (i >= 2) {
        const std::uint32_t pair = digits % 100 * 2;
        digits /= 100;
        i -= 2;
        out[i] = DigitPairs[pair];
        out[i + 1] = DigitPairs[pair + 1];
    }
    if (i == 1) {
        out[0] = static_cast<char>('0' + digits);
    }
}

// The `count` digits of `digits`, spelled into `out`: eight at a time from the end, each
// eight in 32 bits.
void spellDigits(std::uint64_t digits, int count, char* out) {
    constexpr std::uint32_t Eight = 100000000;
    while (count > 8) {
        count -= 8;
        spellFewDigits(static_cast<std::uint32_t>(digits % Eight), 8, out + count);
        digits /= Eight;
    }
    spellFewDigits(static_cast<std::uint32_t>(digits), count, out);
}

// Whether the form with an exponent comes out shorter than the one without, by the lengths
// the two forms have with the exponent's two digits at least (the sign stands in both).
bool withExponentIsShorter(const FoundDigits& found) {
    const int count = found.count;
    const int exponent = found.exponent;
    const int size = exponent < 0 ? -exponent : exponent;
    const int withExponent = count + (count > 1 ? 1 : 0) + 2 + (size < 100 ? 2 : 3);
    const int plain = exponent < 0            ? 2 + (-exponent - 1) + count
                      : exponent + 1 >= count ? exponent + 1
                                              : count + 1;
    return withExponent < plain;
}

// The text of the digits in the shorter of the two forms, on a tie the one without an
// exponent: with one ("1e+18", "2.5e-07") or without ("0.000125", "1162091"). Returns its
// length; `out` has room for ShortestText::Capacity bytes.
int writeText(const FoundDigits& found, ExponentDigits exponentDigits, char* out) {
    const int count = found.count;
    const int exponent = found.exponent;
    char* at = out;
    if (found.negative) {
        *at++ = '-';
    }
    const auto zeros = [&at](int n) {
        for (int i = 0; i < n; ++i) {
            *at++ = '0';
        }
    };
    // The digits spelled one place to the right, then those before the point moved left by
    // one, so that the point goes in after them.
    const auto withPoint = [&at, &found, count](int before) {
        spellDigits(found.digits, count, at + 1);
        for (int i = 0; i < before; ++i) {
            at[i] = at[i + 1];
        }
        at[before] = '.';
        at += count + 1;
    };
    if (withExponentIsShorter(found)) {
        if (count > 1) {
            withPoint(1);
        } else {
            *at++ = static_cast<char>('0' + found.digits);
        }
        *at++ = 'e';
        *at++ = exponent < 0 ? '-' : '+';
        const int size = exponent < 0 ? -exponent : exponent;
        if (size >= 100) {
            *at++ = static_cast<char>('0' + size / 100);
        }
        if (size >= 10 || exponentDigits == ExponentDigits::AtLeastTwo) {
            *at++ = static_cast<char>('0' + size / 10 % 10);
        }
        *at++ = static_cast<char>('0' + size % 10);
    } else if (exponent < 0) {
        *at++ = '0';
        *at++ = '.';
        zeros(-exponent - 1);
        spellDigits(found.digits, count, at);
        at += count;
    } else if (exponent + 1 >= count) {
        spellDigits(found.digits, count, at);
        at += count;
        zeros(exponent + 1 - count);
    } else {
        withPoint(exponent + 1);
    }
    return static_cast<int>(at - out);
}

// The searches below find the fewest significant digits P such that the real, rounded to P
// digits (half to even, as the C++ library's conversion rounds), reads back as the same real
// both ways: as a double rounded to a real (a script's parser and Real::fromDouble), and by
// the program's own conversion. The rounding to more digits is never farther off (its grid
// holds the coarser one), so the fewest that read back as a double are found by halving over
// 1 to 17 digits; from there on, the first that also reads back the program's way is taken.
// Both searches make the same steps; they differ in how they take a step. Where the real's
// interval is alike on both sides, the digits come at once instead (IntervalEnds).

// The step as the C++ library takes it: the digits written by to_chars, then read back by
// from_chars and parseReal. It serves the reals too small for the exact step below.
class WrittenSteps {
  public:
    explicit WrittenSteps(Real value) : value_(value), exact_(value.toDouble()) {}

    bool readsBackAsDouble(int precision) const { return readsBackAsDouble(written(precision)); }
    bool readsBackBothWays(int precision) const {
        char text[ShortestText::Capacity];
        const std::string_view written(
            text, static_cast<std::size_t>(
                      writeText(digits(precision), ExponentDigits::AtLeastTwo, text)));
        const ParsedReal parsed = parseReal(written);
        return parsed.ok && parsed.value == value_ && readsBackAsDouble(written);
    }
    FoundDigits digits(int precision) const {
        const std::string scientific = written(precision);
        const bool negative = scientific.front() == '-';
        const std::size_t e = scientific.find('e');
        std::uint64_t digits = 0;
        for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
            if (scientific[i] != '.') {
                digits = digits * 10 + static_cast<std::uint64_t>(scientific[i] - '0');
            }
        }
        int exponent = 0;
        const std::string_view power = std::string_view(scientific).substr(e + 1);
        std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                        exponent);
        return foundDigits(negative, digits, precision, exponent);
    }

  private:
    // "-d.ddde+XX": the digits and the exponent.
    std::string written(int precision) const {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, exact_,
                                          std::chars_format::scientific, precision - 1);
        return std::string(buffer, result.ptr);
    }
    // A double beyond the largest real (a rounding up of the largest reals) does not count.
    bool readsBackAsDouble(std::string_view text) const {
        double read = 0;
        std::from_chars(text.data(), text.data() + text.size(), read);
        return std::fabs(read) <= LargestReal && Real::fromDouble(read) == value_;
    }

    Real value_;
    double exact_;
};

// The values below are scaled so that 19 digits stand before the point: value * 10^scale,
// its integer part and whether a fraction is left over.
struct Scaled {
    Wide whole = 0;
    bool fraction = false;
};

// M * 2^exponent2 * 10^scale for M below 2^56, by exact integer arithmetic; scale at most 55
// and the result below 2^128.
Scaled scaledValue(std::uint64_t m, int exponent2, int scale) {
    if (scale < 0) {
        // M * 2^(exponent2 - p) / 5^p for p = -scale; exponent2 >= p for every real this large.
        const int p = -scale;
        const auto five = static_cast<std::uint64_t>(PowersOfFive[static_cast<std::size_t>(p)]);
        const Wide dividend = static_cast<Wide>(m) << (exponent2 - p);
        const Wide whole = dividend / five;
        return {whole, dividend != whole * five};
    }
    const int shift = -(exponent2 + scale);
    // M * 5^scale * 2^(exponent2 + scale), the product in three words, the lowest first.
    const Wide five = PowersOfFive[static_cast<std::size_t>(scale)];
    const Wide low = static_cast<Wide>(m) * static_cast<std::uint64_t>(five);
    const Wide high = static_cast<Wide>(m) * static_cast<std::uint64_t>(five >> 64);
    const Wide middle = (low >> 64) + static_cast<std::uint64_t>(high);
    const std::uint64_t words[3] = {
        static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
        static_cast<std::uint64_t>(high >> 64) + static_cast<std::uint64_t>(middle >> 64)};
    if (shift <= 0) {
        return {static_cast<Wide>(words[0]) << -shift, false};  // an integer: nothing is lost
    }
    const int word = shift / 64;
    const int bit = shift % 64;
    bool fraction = bit != 0 && (words[word] & ((std::uint64_t{1} << bit) - 1)) != 0;
    for (int i = 0; i < word; ++i) {
        fraction = fraction || words[i] != 0;
    }
    const Wide lower = (static_cast<Wide>(word + 1 < 3 ? words[word + 1] : 0) << 64) | words[word];
    Wide whole = lower >> bit;
    if (bit != 0 && word + 2 < 3) {
        whole |= static_cast<Wide>(words[word + 2]) << (128 - bit);
    }
    return {whole, fraction};
}

// M * 2^exponent2 * 10^scale for many M of one real: where the power of five fits a word and
// the result needs a shift to the right, each M is one multiplication and one shift.
class Scaler {
  public:
    Scaler(int exponent2, int scale) : exponent2_(exponent2), scale_(scale) {
        shift_ = -(exponent2 + scale);
        inOneWord_ = scale >= 0 && scale <= FiveInOneWord && shift_ > 0 && shift_ < 128;
        if (inOneWord_) {
            five_ = static_cast<std::uint64_t>(PowersOfFive[static_cast<std::size_t>(scale)]);
            mask_ = (Wide{1} << shift_) - 1;
        }
    }

    Scaled of(std::uint64_t m) const {
        if (!inOneWord_) {
            return scaledValue(m, exponent2_, scale_);
        }
        const Wide product = static_cast<Wide>(m) * five_;
        return {product >> shift_, (product & mask_) != 0};
    }

  private:
    int exponent2_;
    int scale_;
    int shift_ = 0;
    bool inOneWord_ = false;
    std::uint64_t five_ = 0;
    Wide mask_ = 0;
};

// A real on the scale of its first 19 digits, with the ends of the two intervals in which a
// text reads back as it: as a double rounded to a real, and both ways (also by the program's
// own conversion), each computed by exact integer arithmetic.
//
// With m the real's significand and k its exponent (value = m * 2^k), a text read by the
// program's conversion gives the real when it lies within half a unit of the 40th bit,
// 2^(k-1), from it, the ends included when m is even (ties go to the even neighbour). Read
// as a double first, it gives the real when the double does: the ends then lie half a unit
// of the 53rd bit, 2^(k-14), farther out, included, when m is even (a text halfway between
// two doubles there goes to the end, whose last bits are zeros), and that much nearer in,
// excluded, when m is odd. Both ways at once: the narrower of the two. Below a power of two
// the next real and the next double down are half as far: the intervals are not alike on
// both sides there.
class IntervalEnds {
  public:
    // Not usable for the largest real (nothing above it reads back at all: its ends differ
    // in kind) and where the scale outgrows 128 bits. The ends as a double are left out where
    // the search needs none of them (intervals alike on both sides, m even) unless asked for.
    // Built in place: the ends are four wide numbers, a copy would cost as much as a step.
    IntervalEnds(Real value, bool withDoubleEnds) {
        const double size = std::fabs(value.toDouble());
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(size);
        const int e2 = static_cast<int>(bits >> 52) - 1023;
        const std::uint64_t m = ((bits & ((std::uint64_t{1} << 52) - 1)) >> 13) |
                                (std::uint64_t{1} << (SignificandBits - 1));
        if (size == LargestReal) {
            return;
        }
        const int k = e2 - (SignificandBits - 1);
        int exponent = (e2 * 78913) >> 18;  // floor(e2 * log10 2): the first digit's or one less
        if (LongDigitCount - 1 - exponent >= static_cast<int>(PowersOfFive.size())) {
            return;
        }
        // Every value below is a multiple of 2^(k-15), scaled alike.
        const std::uint64_t centre = m << 15;
        Scaler scaler(k - 15, LongDigitCount - 1 - exponent);
        Scaled digits = scaler.of(centre);
        if (digits.whole >= PowersOfTen[LongDigitCount]) {
            ++exponent;
            scaler = Scaler(k - 15, LongDigitCount - 1 - exponent);
            digits = scaler.of(centre);
        }
        usable_ = true;
        negative_ = value.isNegative();
        digits_ = static_cast<std::uint64_t>(digits.whole);
        sticky_ = digits.fraction;
        exponent_ = exponent;
        // The ends in units of 2^(k-15): half a unit of the 40th bit is 2^14 of them, of the
        // 53rd bit 2; below a power of two half of each.
        alike_ = m != std::uint64_t{1} << (SignificandBits - 1);
        const std::uint64_t below = centre - (alike_ ? 1 << 14 : 1 << 13);
        const std::uint64_t above = centre + (1 << 14);
        const std::uint64_t doubleBelow = alike_ ? 2 : 1;
        constexpr std::uint64_t DoubleAbove = 2;
        const bool even = m % 2 == 0;
        closed_ = even;
        if (withDoubleEnds || !alike_ || !even) {
            doubleLow_ = scaler.of(even ? below - doubleBelow : below + doubleBelow);
            doubleHigh_ = scaler.of(even ? above + DoubleAbove : above - DoubleAbove);
        }
        bothLow_ = even ? scaler.of(below) : doubleLow_;
        bothHigh_ = even ? scaler.of(above) : doubleHigh_;
    }

    bool usable() const { return usable_; }

    // Whether the intervals are alike on both sides of the real.
    bool alike() const { return alike_; }

    // The fewest digits at once, for intervals alike on both sides: there the rounding to P
    // digits, the nearest number of P digits, lies between the ends as soon as any number of
    // P digits does. So P is given by the largest power of ten, 10^j on the scale of the 19
    // digits, of which a multiple lies between the ends; where none above 10^2 does, the
    // search would end at 17 digits. None where an end outgrows 64 bits.
    std::optional<FoundDigits> fewestAtOnce() const {
        const Wide low = bothLow_.whole + (!closed_ || bothLow_.fraction ? 1 : 0);
        const Wide high = closed_ || bothHigh_.fraction ? bothHigh_.whole : bothHigh_.whole - 1;
        if ((high >> 64) != 0 || high < low) {
            return std::nullopt;
        }
        const auto lowest = static_cast<std::uint64_t>(low);
        const auto highest = static_cast<std::uint64_t>(high);
        // As many whole numbers in a row as 10^j hold a multiple of it.
        const std::uint64_t run = highest - lowest + 1;
        // floor(log10(run)) from its bit width (the estimate is it or one more), 18 at most.
        auto j = static_cast<std::size_t>((std::bit_width(run) * 1233) >> 12);
        if (PowersOfTen[j] > run) {
            --j;
        }
        j = std::min<std::size_t>(j, LongDigitCount - 1);
        while (j + 1 < LongDigitCount &&
               dividedByPowerOfTen(highest, j + 1) * PowersOfTen[j + 1] >= lowest) {
            ++j;
        }
        const int precision =
            LongDigitCount - std::max(static_cast<int>(j), LongDigitCount - MostDigits);
        const Rounded rounded = roundedTo(precision);
        return foundDigits(negative_, rounded.digits, precision, rounded.exponent);
    }

    // The steps of the search, for intervals of either kind.
    bool readsBackAsDouble(int precision) const {
        return within(candidate(precision), doubleLow_, doubleHigh_);
    }
    bool readsBackBothWays(int precision) const {
        return within(candidate(precision), bothLow_, bothHigh_);
    }
    FoundDigits digits(int precision) const {
        const Rounded rounded = roundedTo(precision);
        return foundDigits(negative_, rounded.digits, precision, rounded.exponent);
    }

  private:
    struct Rounded {
        std::uint64_t digits = 0;  // `precision` digits, trailing zeros kept
        int exponent = 0;          // the power of ten of the first
    };

    // The 19 digits rounded to `precision`, half to even, as to_chars rounds.
    Rounded roundedTo(int precision) const {
        const auto places = static_cast<std::size_t>(LongDigitCount - precision);
        const std::uint64_t unit = PowersOfTen[places];
        std::uint64_t kept = dividedByPowerOfTen(digits_, places);
        const std::uint64_t dropped = digits_ - kept * unit;
        const std::uint64_t half = unit / 2;
        if (dropped > half || (dropped == half && (sticky_ || (kept & 1) != 0))) {
            ++kept;
        }
        if (kept == PowersOfTen[static_cast<std::size_t>(precision)]) {
            return {kept / 10, exponent_ + 1};
        }
        return {kept, exponent_};
    }

    // The rounded candidate on the scale of the 19 digits: an integer.
    Wide candidate(int precision) const {
        const Rounded rounded = roundedTo(precision);
        const int places = LongDigitCount - precision + (rounded.exponent - exponent_);
        return static_cast<Wide>(rounded.digits) * PowersOfTen[static_cast<std::size_t>(places)];
    }

    // Whether the integer `c` lies between the ends, which are included when closed_.
    bool within(Wide c, const Scaled& low, const Scaled& high) const {
        // c >= low exactly: above its integer part, or on it with no fraction left over.
        const bool aboveLow =
            closed_ ? c > low.whole || (c == low.whole && !low.fraction) : c > low.whole;
        // c <= high exactly: c at most its integer part (for an integer, the same thing).
        const bool belowHigh =
            closed_ ? c <= high.whole : c < high.whole || (c == high.whole && high.fraction);
        return aboveLow && belowHigh;
    }

    bool usable_ = false;
    bool negative_ = false;
    std::uint64_t digits_ = 0;  // the first 19 digits, cut: 10^18 <= digits_ < 10^19
    bool sticky_ = false;       // a digit after them is not zero
    int exponent_ = 0;          // the power of ten of the first digit
    bool alike_ = false;        // the intervals alike on both sides
    bool closed_ = false;       // the ends belong to the intervals
    Scaled doubleLow_, doubleHigh_, bothLow_, bothHigh_;
};

template <typename Steps>
FoundDigits fewestDigits(const Steps& steps) {
    int low = 1;
    int high = MostDigits;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (steps.readsBackAsDouble(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    for (int precision = low; precision < MostDigits; ++precision) {
        if (steps.readsBackBothWays(precision)) {
            return steps.digits(precision);
        }
    }
    return steps.digits(MostDigits);  // 17 digits give any double, and so any real
}

FoundDigits shortestDigitsOf(Real value) {
    if (value.isZero()) {
        return {};
    }
    if (const IntervalEnds ends(value, false); ends.usable()) {
        if (!ends.alike()) {
            return fewestDigits(ends);
        }
        if (const std::optional<FoundDigits> found = ends.fewestAtOnce()) {
            return *found;
        }
        return fewestDigits(IntervalEnds(value, true));
    }
    // The largest real and the smallest ones: the steps written and read back.
    return fewestDigits(WrittenSteps(value));
}

}  // namespace

int writeShortestText(Real value, ExponentDigits exponentDigits, char* out) {
    return writeText(shortestDigitsOf(value), exponentDigits, out);
}

ShortestText shortestText(Real value, ExponentDigits exponentDigits) {
    ShortestText text;
    text.length_ = writeShortestText(value, exponentDigits, text.bytes_);
    return text;
}

std::string shortestRealText(Real value) {
    return std::string(shortestText(value, ExponentDigits::AtLeastTwo).view());
}

ShortestDigits shortestRealDigits(Real value) {
    const FoundDigits found = shortestDigitsOf(value);
    ShortestDigits shortest;
    shortest.negative = found.negative;
    shortest.digits.resize(static_cast<std::size_t>(found.count));
    spellDigits(found.digits, found.count, shortest.digits.data());
    shortest.exponent = found.exponent;
    return shortest;
}

}  // namespace kavren
