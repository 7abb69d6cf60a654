#pragma once

// The shortest text of a real as the program found it before the search took the real's own
// rounding interval: each number of digits written by the C++ library and read back by both
// conversions. Kept unchanged, so that the tests can hold today's texts to it on any values.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "number/parse_real.h"
#include "number/real.h"
#include "number/real_rounding.h"

namespace kavren::test::reference {

// Whether the text read as a double and rounded to a real is `value`; a double beyond the
// largest real (a rounding up of the largest reals) is not.
inline bool readsBackAsDouble(std::string_view text, Real value) {
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return std::fabs(read) <= LargestReal && Real::fromDouble(read) == value;
}

inline bool readsBackAs(const std::string& text, Real value) {
    const ParsedReal parsed = parseReal(text);
    return parsed.ok && parsed.value == value && readsBackAsDouble(text, value);
}

// The decimal with the significant `digits` (the first before the point) and the decimal
// exponent `exponent`, in the form `scientific` asks for: with an exponent ("1e+18",
// "2.5e-07") or without one ("0.000125", "1162091"). roundedText picks the shorter.
inline std::string decimalText(bool negative, const std::string& digits, int exponent,
                               bool scientific) {
    std::string text;
    if (negative) {
        text.push_back('-');
    }
    const int count = static_cast<int>(digits.size());
    if (scientific) {
        text.push_back(digits.front());
        if (count > 1) {
            text.push_back('.');
            text.append(digits, 1);
        }
        const int size = exponent < 0 ? -exponent : exponent;
        text.append(exponent < 0 ? "e-" : "e+");
        if (size < 10) {
            text.push_back('0');
        }
        text.append(std::to_string(size));
    } else if (exponent < 0) {
        text.append("0.");
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(digits);
    } else if (exponent + 1 >= count) {
        text.append(digits);
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        text.push_back('.');
        text.append(digits, static_cast<std::size_t>(exponent + 1));
    }
    return text;
}

// `exact` rounded to `precision` significant digits: the sign, the digits without trailing
// zeros and the power of ten of the first.
struct RoundedDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

inline RoundedDigits roundedDigits(double exact, int precision) {
    char buffer[64];
    // "-d.ddde+XX": the digits and the exponent.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, exact,
                                      std::chars_format::scientific, precision - 1);
    const std::string_view scientific(buffer, result.ptr - buffer);
    RoundedDigits rounded;
    rounded.negative = scientific.front() == '-';
    const std::size_t e = scientific.find('e');
    for (const char c :
         scientific.substr(rounded.negative ? 1 : 0, e - (rounded.negative ? 1 : 0))) {
        if (c != '.') {
            rounded.digits += c;
        }
    }
    while (rounded.digits.size() > 1 && rounded.digits.back() == '0') {
        rounded.digits.pop_back();
    }
    const std::string_view power = scientific.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    rounded.exponent);
    return rounded;
}

// The text of `exact` rounded to `precision` significant digits, in the shorter of the two
// forms; on a tie the one without an exponent.
inline std::string roundedText(double exact, int precision) {
    const RoundedDigits rounded = roundedDigits(exact, precision);
    std::string plain = decimalText(rounded.negative, rounded.digits, rounded.exponent, false);
    std::string withExponent =
        decimalText(rounded.negative, rounded.digits, rounded.exponent, true);
    return withExponent.size() < plain.size() ? withExponent : plain;
}

// The number of digits the search settled on (0 when none read back).
inline int shortestPrecision(Real value) {
    const double exact = value.toDouble();
    // The rounding to more digits is never farther off (its grid holds the coarser one), so
    // the fewest digits that read back as a double are found by halving: a real has 40
    // significant bits, about 12 decimal digits, and 17 give any double exactly.
    int low = 1;
    int high = 17;
    while (low < high) {
        const int middle = (low + high) / 2;
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, exact,
                                          std::chars_format::scientific, middle - 1);
        if (readsBackAsDouble(std::string_view(buffer, result.ptr - buffer), value)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    // The program's own conversion must give the same real too.
    for (int precision = low; precision <= 17; ++precision) {
        if (readsBackAs(roundedText(exact, precision), value)) {
            return precision;
        }
    }
    return 0;
}

// The digits of the shortest text as the search found them.
inline RoundedDigits shortestDigits(Real value) {
    if (value.isZero()) {
        return {false, "0", 0};
    }
    return roundedDigits(value.toDouble(), shortestPrecision(value));
}

inline std::string shortestRealText(Real value) {
    if (value.isZero()) {
        return "0";
    }
    const int precision = shortestPrecision(value);
    if (precision > 0) {
        return roundedText(value.toDouble(), precision);
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble());
    return std::string(buffer, result.ptr);
}

// The text as the exports wrote it: shortestRealText's, with the exponent's digits after its
// sign and without the zeros in front ("e-05" as "e-5").
inline std::string exportedText(Real value) {
    std::string text = shortestRealText(value);
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        const std::size_t digits =
            e + 1 + (e + 1 < text.size() && (text[e + 1] == '+' || text[e + 1] == '-') ? 1 : 0);
        while (digits + 1 < text.size() && text[digits] == '0') {
            text.erase(digits, 1);
        }
    }
    return text;
}

}  // namespace kavren::test::reference
