// parseReal on any text: it succeeds exactly on its syntax and within the real type's
// range, gives 0 on failure, and the nearest real on success.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "number/parse_real.h"

namespace {

using kavren::fuzz::check;

constexpr long double Largest = 1.7014118346046923e38L;   // (2^64 - 2^24) * 2^63
constexpr long double Smallest = 2.938735877055719e-39L;  // 2^-128

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What the syntax says of a text: whether it has the form, and its exponent and the
// number of digits after the point when it has.
struct Form {
    bool matches = false;
    long exponent = 0;  // saturated far beyond the limits
    long fractionDigits = 0;
    std::size_t start = 0;  // after the leading blanks
};

Form formOf(const std::string& text) {
    Form form;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    form.start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digits = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i == digits) {
        return form;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == fraction) {
            return form;
        }
        form.fractionDigits = static_cast<long>(i - fraction);
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        const std::size_t exponentDigits = i;
        long value = 0;
        while (i < text.size() && isDigit(text[i])) {
            value = std::min(value * 10 + (text[i] - '0'), 1000000L);
            ++i;
        }
        if (i == exponentDigits) {
            return form;
        }
        form.exponent = negative ? -value : value;
    }
    form.matches = i == text.size();
    return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const kavren::ParsedReal parsed = kavren::parseReal(text);
    const double value = parsed.value.toDouble();
    if (!parsed.ok) {
        check(value == 0, "a failure gives 0: " + text);
    }
    const Form form = formOf(text);
    if (!form.matches || form.exponent > 63 || form.exponent < -63 ||
        form.exponent - form.fractionDigits > 38) {
        check(!parsed.ok, "outside the syntax, yet accepted: " + text);
        return 0;
    }
    // Within the syntax: the value decides, as the long double nearest to the text shows.
    const long double exact = std::strtold(text.c_str() + form.start, nullptr);
    const long double magnitude = std::fabs(exact);
    constexpr long double Margin = 1e-15L;
    if (magnitude > Largest * (1 + Margin)) {
        check(!parsed.ok, "beyond the largest real, yet accepted: " + text);
        return 0;
    }
    if (magnitude < Largest * (1 - Margin)) {
        check(parsed.ok, "in the syntax and in range, yet refused: " + text);
    }
    if (!parsed.ok) {
        return 0;
    }
    check(std::isfinite(value), "a finite value: " + text);
    if (magnitude < Smallest * (1 - Margin)) {
        check(value == 0, "below the smallest real gives 0: " + text);
    } else if (magnitude > Smallest * (1 + Margin)) {
        // Rounded to 40 bits: within half a unit of the last place, 2^-40 of the value.
        const long double error = std::fabs(static_cast<long double>(value) - exact);
        check(error <= magnitude * std::ldexp(1.0L, -40) * (1 + Margin),
              "the nearest real: " + text);
        check(std::signbit(value) == std::signbit(exact) || value == 0, "the sign: " + text);
    }
    return 0;
}
