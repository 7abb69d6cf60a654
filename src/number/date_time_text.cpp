#include "number/date_time_text.h"

#include "number/number_text.h"

namespace kavren {

namespace {

// Two digits, with a 0 in front of 0 to 9.
std::string twoDigits(int value) {
    std::string text = wholeNumberText(value, 2);
    if (text[0] == ' ') {
        text[0] = '0';
    }
    return text;
}

}  // namespace

std::string timeText(const ClockReading& now) {
    return wholeNumberText(now.hour, 2) + ":" + twoDigits(now.minute) + ":" + twoDigits(now.second);
}

std::string dateText(const ClockReading& now) {
    const std::size_t month = now.month >= 1 && now.month <= 12 ? now.month : 0;
    return wholeNumberText(now.day, 2) + "-" + std::string(MonthNames[month]) + "-" +
           wholeNumberText(now.year, 4);
}

}  // namespace kavren
