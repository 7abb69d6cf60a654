#include "number/parse_real.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "number/power_tables.h"
#include "number/real_rounding.h"

namespace kavren {

namespace {

using Wide = WideUnsigned;

constexpr int MaxExponent = 63;
constexpr int MaxPowerOfTen = 38;
constexpr int WordDigits = 19;  // decimal digits that always fit a 64-bit word
constexpr int FiveChunk = 27;   // 5^27 is the largest power of five below 2^63

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An exact value (top + f) * 2^exponent2, 0 <= f < 1, f > 0 exactly when sticky.
struct Binary {
    std::uint64_t top = 0;
    int exponent2 = 0;
    bool sticky = false;
};

Binary fromWide(Wide value, int exponent2) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high == 0) {
        return {static_cast<std::uint64_t>(value), exponent2, false};
    }
    const int shift = 64 - std::countl_zero(high);
    const bool sticky = (value & ((Wide{1} << shift) - 1)) != 0;
    return {static_cast<std::uint64_t>(value >> shift), exponent2 + shift, sticky};
}

// Whether the value exceeds the largest real, (2^64 - 2^24) * 2^63.
bool exceedsLargest(const Binary& b) {
    const int zeros = std::countl_zero(b.top);
    const std::uint64_t top = b.top << zeros;
    const int exponent2 = b.exponent2 - zeros;
    constexpr std::uint64_t largestTop = ~std::uint64_t{0} << 24;
    if (exponent2 != 63) {
        return exponent2 > 63;
    }
    return top > largestTop || (top == largestTop && b.sticky);
}

// Multi-word arithmetic for the rare long or tiny numbers; words[0] is the lowest.
class WordNumber {
  public:
    explicit WordNumber(std::size_t capacity) : words_(capacity, 0) {}

    void multiplyAdd(std::uint64_t factor, std::uint64_t addend) {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < size_; ++i) {
            const Wide product = static_cast<Wide>(words_[i]) * factor + carry;
            words_[i] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) {
            words_[size_++] = carry;
        }
    }

    void shiftLeft(int bits) {
        const std::size_t wordShift = static_cast<std::size_t>(bits) / 64;
        const int bitShift = bits % 64;
        if (bitShift != 0) {
            words_[size_] = 0;
            for (std::size_t i = size_ + 1; i-- > 0;) {
                const std::uint64_t lower = i > 0 ? words_[i - 1] : 0;
                words_[i] = (words_[i] << bitShift) | (lower >> (64 - bitShift));
            }
            ++size_;
        }
        if (wordShift != 0) {
            for (std::size_t i = size_; i-- > 0;) {
                words_[i + wordShift] = words_[i];
            }
            std::fill_n(words_.begin(), wordShift, 0);
            size_ += wordShift;
        }
        trim();
    }

    // Divides in place; returns whether the division left a remainder.
    bool divide(std::uint64_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = size_; i-- > 0;) {
            const Wide dividend = (static_cast<Wide>(remainder) << 64) | words_[i];
            words_[i] = static_cast<std::uint64_t>(dividend / divisor);
            remainder = static_cast<std::uint64_t>(dividend % divisor);
        }
        trim();
        return remainder != 0;
    }

    int bitLength() const {
        return size_ == 0 ? 0
                          : static_cast<int>(64 * (size_ - 1)) + std::bit_width(words_[size_ - 1]);
    }

    // The upper 64 bits (all bits when fewer) as a value times 2^exponent2.
    Binary upperBits(int exponent2, bool sticky) const {
        const int length = bitLength();
        if (length <= 64) {
            return {size_ == 0 ? 0 : words_[0], exponent2, sticky};
        }
        const int shift = length - 64;
        const std::size_t word = static_cast<std::size_t>(shift) / 64;
        const int bit = shift % 64;
        std::uint64_t top = words_[word] >> bit;
        if (bit != 0) {
            top |= words_[word + 1] << (64 - bit);
        }
        bool lost = bit != 0 && (words_[word] & ((std::uint64_t{1} << bit) - 1)) != 0;
        for (std::size_t i = 0; i < word && !lost; ++i) {
            lost = words_[i] != 0;
        }
        return {top, exponent2 + shift, sticky || lost};
    }

  private:
    void trim() {
        while (size_ > 0 && words_[size_ - 1] == 0) {
            --size_;
        }
    }

    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
};

// digits * 10^power exactly, for any number of digits (no leading or trailing zeros).
Binary exactLong(std::string_view digits, int power) {
    const int q = power < 0 ? -power : 0;
    // Bits: the digits, the powers of five, the shift below and spare words.
    const std::size_t capacity = (digits.size() * 10 / 3 + std::max(power, 0) * 3 + q * 3) / 64 + 8;
    WordNumber number(capacity);
    std::uint64_t chunk = 0;
    int chunkDigits = 0;
    for (char c : digits) {
        chunk = chunk * 10 + static_cast<std::uint64_t>(c - '0');
        if (++chunkDigits == WordDigits) {
            number.multiplyAdd(PowersOfTen[WordDigits], chunk);
            chunk = 0;
            chunkDigits = 0;
        }
    }
    if (chunkDigits > 0) {
        number.multiplyAdd(PowersOfTen[chunkDigits], chunk);
    }
    if (power >= 0) {
        for (int left = power; left > 0; left -= FiveChunk) {
            number.multiplyAdd(static_cast<std::uint64_t>(PowersOfFive[std::min(left, FiveChunk)]),
                               0);
        }
        return number.upperBits(power, false);
    }
    // Enough bits that the quotient keeps at least 64: log2(5) < 2378 / 1024.
    const int fiveBits = ((q * 2378) >> 10) + 2;
    const int shift = std::max(0, fiveBits + 64 - number.bitLength());
    number.shiftLeft(shift);
    bool inexact = false;
    for (int left = q; left > 0; left -= FiveChunk) {
        inexact |=
            number.divide(static_cast<std::uint64_t>(PowersOfFive[std::min(left, FiveChunk)]));
    }
    return number.upperBits(power - shift, inexact);
}

// w * 10^power exactly, for w below 10^19 and w * 10^power within the real range.
Binary exactShort(std::uint64_t w, int power) {
    if (power >= 0) {
        // w * 5^power * 2^power; the product stays below 2^110 in this range.
        const Wide five = PowersOfFive[power];
        const Wide product =
            static_cast<Wide>(w) * static_cast<std::uint64_t>(five) +
            ((static_cast<Wide>(w) * static_cast<std::uint64_t>(five >> 64)) << 64);
        return fromWide(product, power);
    }
    // w / 5^q / 2^q: scale w so that one 128-by-64-bit division keeps 62 to 64 bits.
    const int q = -power;
    const auto five = static_cast<std::uint64_t>(PowersOfFive[q]);
    const int zeros = std::countl_zero(w);
    const int scale = std::bit_width(five) - 1;
    const Wide dividend = static_cast<Wide>(w << zeros) << scale;
    const auto quotient = static_cast<std::uint64_t>(dividend / five);
    const bool inexact = dividend != static_cast<Wide>(quotient) * five;
    return {quotient, power - zeros - scale, inexact};
}

constexpr ParsedReal Failure{};

// The significant digits, from the first nonzero one on, gathered while scanning.
struct Significand {
    std::uint64_t leading = 0;      // the first 19 of them
    std::int64_t count = 0;         // how many
    std::int64_t lastNonZero = -1;  // index of the last nonzero one

    void take(char c) {
        const int digit = c - '0';
        if (count == 0 && digit == 0) {
            return;
        }
        if (count < WordDigits) {
            leading = leading * 10 + static_cast<std::uint64_t>(digit);
        }
        if (digit != 0) {
            lastNonZero = count;
        }
        ++count;
    }
};

// Texts of at most this many digits and no exponent, the way numbers are mostly typed:
// their digits make an integer below 2^40 and their decimals a power of ten that is a real
// too, so that the value is one division of two reals, rounded as every quotient is.
constexpr int ShortTextDigits = 12;
constexpr std::array<double, ShortTextDigits + 1> ShortTextPowers = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// The value of a short text from `i` on (after blanks and sign): digits, optionally a point
// and digits, nothing after them; none for anything else, which the full reading takes.
std::optional<Real> shortTextValue(std::string_view text, std::size_t i, bool negative) {
    std::uint64_t digits = 0;  // of a longer text it wraps, and then goes unused
    int count = 0;
    int point = -1;  // the count of digits before the point
    for (; i < text.size(); ++i) {
        const auto digit = static_cast<unsigned>(text[i] - '0');
        if (digit < 10) {
            digits = digits * 10 + digit;
            ++count;
        } else if (text[i] == '.' && point < 0 && count > 0) {
            point = count;
        } else {
            return std::nullopt;
        }
    }
    const int decimals = point < 0 ? 0 : count - point;
    if (count == 0 || count > ShortTextDigits || point == count) {
        return std::nullopt;  // no digits, too many, or none after the point
    }
    // Below 10^12 < 2^40 the digits are a real as they stand, and so is each power of ten.
    static const std::array<Real, ShortTextDigits + 1> powers = [] {
        std::array<Real, ShortTextDigits + 1> reals;
        for (std::size_t i = 0; i < reals.size(); ++i) {
            reals[i] = Real::fromDouble(ShortTextPowers[i]);
        }
        return reals;
    }();
    Real value = Real::fromInteger(static_cast<std::int64_t>(digits));
    if (decimals > 0) {
        value = value / powers[static_cast<std::size_t>(decimals)];
    }
    return negative ? -value : value;
}

}  // namespace

ParsedReal parseReal(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (const std::optional<Real> value = shortTextValue(text, i, negative)) {
        return {*value, true};
    }
    Significand digits;
    const std::size_t integerStart = i;
    while (i < n && isDigit(text[i])) {
        digits.take(text[i++]);
    }
    if (i == integerStart) {
        return Failure;
    }
    std::size_t fractionStart = i;
    if (i < n && text[i] == '.') {
        fractionStart = ++i;
        while (i < n && isDigit(text[i])) {
            digits.take(text[i++]);
        }
        if (i == fractionStart) {
            return Failure;
        }
    }
    const std::size_t digitsEnd = i;
    const std::size_t fractionDigits = i - fractionStart;
    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < n && isDigit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000);
            ++i;
        }
        if (i == exponentStart) {
            return Failure;
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    if (i != n || exponent < -MaxExponent || exponent > MaxExponent) {
        return Failure;
    }
    const std::int64_t power = exponent - static_cast<std::int64_t>(fractionDigits);
    if (power > MaxPowerOfTen) {
        return Failure;
    }

    if (digits.count == 0) {
        return {Real{}, true};
    }
    // Without trailing zeros the value is (kept digits) * 10^scaled, with
    // 10^(kept-1+scaled) <= value < 10^(kept+scaled).
    const std::int64_t kept = digits.lastNonZero + 1;
    const std::int64_t scaled = power + (digits.count - kept);
    if (kept - 1 + scaled > MaxPowerOfTen) {
        return Failure;  // at least 10^39
    }
    if (kept + scaled <= -39) {
        return {Real{}, true};  // below 10^-39, far below the smallest real
    }

    Binary exact;
    if (kept <= WordDigits && scaled >= -FiveChunk) {
        std::uint64_t w = digits.leading;
        const std::int64_t zeros = std::min<std::int64_t>(digits.count, WordDigits) - kept;
        if (zeros > 0) {
            w /= PowersOfTen[zeros];
        }
        exact = exactShort(w, static_cast<int>(scaled));
    } else {
        // Gather the kept digits without the point.
        std::string all;
        all.reserve(static_cast<std::size_t>(kept));
        for (std::size_t j = integerStart; j < digitsEnd; ++j) {
            if (isDigit(text[j]) && (!all.empty() || text[j] != '0') &&
                static_cast<std::int64_t>(all.size()) < kept) {
                all.push_back(text[j]);
            }
        }
        exact = exactLong(all, static_cast<int>(scaled));
    }
    if (exceedsLargest(exact)) {
        return Failure;
    }
    const double size = roundToSignificand(exact.top, exact.exponent2, exact.sticky);
    if (size < SmallestReal) {
        return {Real{}, true};
    }
    return {Real::fromDouble(negative ? -size : size), true};
}

Real valueOrZero(std::string_view text) {
    const ParsedReal parsed = parseReal(text);
    return parsed.ok ? parsed.value : Real();
}

}  // namespace kavren
