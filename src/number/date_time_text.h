#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace kavren {

// Index 0 stands for a month outside 1 to 12.
inline constexpr std::array<std::string_view, 13> MonthNames = {
    "???", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The time of day of `reading` as "hh:mm:ss", the hour right-aligned with a blank: " 9:05:07".
std::string timeText(const ClockReading& reading);
// The date of `reading` as "dd-Mon-yyyy", day and year right-aligned with blanks: " 5-Mar-1989".
std::string dateText(const ClockReading& reading);

}  // namespace kavren
