#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "number/date_time_text.h"

namespace kavren::test {
namespace {

struct TimeCase {
    int hour, minute, second;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const TimeCase& c) {
        return out << c.hour << "h" << c.minute << "m" << c.second << "s";
    }
};

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, HourRightAlignedMinutesAndSecondsTwoDigits) {
    const TimeCase& c = GetParam();
    const FixedClock clock({2026, 6, 15, c.hour, c.minute, c.second});
    EXPECT_EQ(timeText(clock.now()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeTextTest,
                         ::testing::Values(TimeCase{9, 5, 7, " 9:05:07"},
                                           TimeCase{0, 0, 0, " 0:00:00"},
                                           TimeCase{23, 59, 59, "23:59:59"},
                                           TimeCase{10, 10, 10, "10:10:10"},
                                           TimeCase{12, 0, 9, "12:00:09"}));

struct DateCase {
    int year, month, day;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const DateCase& c) {
        return out << c.year << "-" << c.month << "-" << c.day;
    }
};

class DateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTextTest, DayRightAlignedMonthNameYearInFour) {
    const DateCase& c = GetParam();
    const FixedClock clock({c.year, c.month, c.day, 12, 0, 0});
    EXPECT_EQ(dateText(clock.now()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateTextTest,
    ::testing::Values(DateCase{1989, 3, 5, " 5-Mar-1989"}, DateCase{2026, 12, 21, "21-Dec-2026"},
                      DateCase{2000, 1, 1, " 1-Jan-2000"}, DateCase{1999, 10, 31, "31-Oct-1999"},
                      DateCase{9999, 2, 28, "28-Feb-9999"}, DateCase{999, 7, 4, " 4-Jul- 999"},
                      DateCase{10000, 5, 9, " 9-May-10000"}, DateCase{2024, 0, 3, " 3-\?\?\?-2024"},
                      DateCase{2024, 13, 3, " 3-\?\?\?-2024"}));

TEST(MonthNames, AreTheThreeLetterNamesWithAPlaceholderFirst) {
    ASSERT_EQ(MonthNames.size(), 13u);
    EXPECT_EQ(MonthNames[0], "???");
    EXPECT_EQ(MonthNames[1], "Jan");
    EXPECT_EQ(MonthNames[6], "Jun");
    EXPECT_EQ(MonthNames[9], "Sep");
    EXPECT_EQ(MonthNames[12], "Dec");
    for (std::string_view name : MonthNames) {
        EXPECT_EQ(name.size(), 3u);
    }
}

TEST(DateTimeText, FollowTheClock) {
    FixedClock clock({1989, 3, 5, 9, 5, 7});
    EXPECT_EQ(timeText(clock.now()), " 9:05:07");
    clock.set({1989, 4, 6, 21, 45, 0});
    EXPECT_EQ(timeText(clock.now()), "21:45:00");
    EXPECT_EQ(dateText(clock.now()), " 6-Apr-1989");
}

}  // namespace
}  // namespace kavren::test
