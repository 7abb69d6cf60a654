/*
 * Turns a single clock reading into time or date text, both functions building their number fields
 * from the same digit and padding helpers.
 */
#include "shell/date_time_text.h"

namespace kavren {

namespace {

std::string digitsOf(int value) {
    if (value < 0) {
        return "-" + digitsOf(-value);
    }
    std::string digits;
    // The body runs before the test so that 0 gives "0" rather than an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

std::string padded(int value, std::size_t width, char fill) {
    std::string digits = digitsOf(value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), fill);
    }
    return digits;
}

}  // namespace

std::string timeText(const Clock& clock) {
    const ClockReading now = clock.now();
    return padded(now.hour, 2, ' ') + ":" + padded(now.minute, 2, '0') + ":" +
           padded(now.second, 2, '0');
}

std::string dateText(const Clock& clock) {
    const ClockReading now = clock.now();
    // A month outside 1 to 12 takes entry 0 of MonthNames, which keeps the index in bounds.
    const std::size_t month = now.month >= 1 && now.month <= 12 ? now.month : 0;
    return padded(now.day, 2, ' ') + "-" + std::string(MonthNames[month]) + "-" +
           padded(now.year, 4, ' ');
}

}  // namespace kavren
