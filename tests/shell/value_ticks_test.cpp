// The ticks of the value axis: round values in the report's notation, 4 to 8 of them where
// their texts leave room, never crowded.
#include <gtest/gtest.h>

#include <cmath>

#include "number/parse_real.h"
#include "shell/value_ticks.h"

namespace kavren::test {
namespace {

std::vector<std::string> textsOf(const std::vector<ValueTick>& ticks) {
    std::vector<std::string> texts;
    for (const ValueTick& tick : ticks) {
        texts.push_back(tick.text);
    }
    return texts;
}

TEST(ValueTicks, RoundValuesInTheReportsNotation) {
    // clang-format off
    struct Case { double low, high, length, characterWidth; std::vector<std::string> texts; };
    const Case cases[] = {
        {3, 32, 271, 8, {"5", "10", "15", "20", "25", "30"}},
        {0, 20, 542, 8.43, {"0", "5", "10", "15", "20"}},
        {0, 17, 542, 8.43, {"0", "2.5", "5.0", "7.5", "10.0", "12.5", "15.0"}},
        {1.66e8, 6.4e8, 271, 8, {"2.0E+08", "4.0E+08", "6.0E+08"}},
        {1.66e8, 6.4e8, 542, 8.43, {"2.0E+08", "3.0E+08", "4.0E+08", "5.0E+08", "6.0E+08"}},
        {0.5, 19.5, 542, 8, {"2.5", "5.0", "7.5", "10.0", "12.5", "15.0", "17.5"}},
        {0.5, 19.5, 271, 8, {"5", "10", "15"}},  // 2.5 apart the texts would touch
        {-5.1, 101, 271, 8, {"0", "20", "40", "60", "80", "100"}},
        {-1250, -250, 542, 8.43, {"-1200", "-1000", "-800", "-600", "-400"}},
        {0.00012, 0.00031, 542, 8.43, {"0.00015", "0.00020", "0.00025", "0.00030"}},
        {2e-5, 9e-5, 542, 8.43, {"2.0E-05", "3.0E-05", "4.0E-05", "5.0E-05", "6.0E-05", "7.0E-05", "8.0E-05", "9.0E-05"}},
        {1e6, 1.3e6, 542, 8.43, {"1.00E+06", "1.05E+06", "1.10E+06", "1.15E+06", "1.20E+06", "1.25E+06", "1.30E+06"}},
        // The text of 1.0010E+06 would reach beyond the room at the right end.
        {999000, 1001000, 542, 8.43, {"9.990E+05", "9.995E+05", "1.0000E+06", "1.0005E+06"}},
        {5, 5, 271, 8, {"5.00000"}},
        {-1.5e7, -1.5e7, 271, 8, {"-1.5E+07"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const std::vector<ValueTick> ticks =
            valueTicks(c.low, c.high, {c.length, c.characterWidth, 40, 40});
        EXPECT_EQ(textsOf(ticks), c.texts);
        for (const ValueTick& tick : ticks) {
            // Each text says its tick's value, to the digits shown.
            const ParsedReal parsed = parseReal(tick.text);
            ASSERT_TRUE(parsed.ok) << tick.text;
            EXPECT_NEAR(parsed.value.toDouble(), tick.value, std::fabs(tick.value) * 1e-9 + 1e-12)
                << tick.text;
        }
    }
}

// Over spans from the tiny to the huge: ticks inside the ends, evenly apart by a round step,
// at most 8, and never closer than their texts.
TEST(ValueTicks, NeverCrowdedAndEvenlyApart) {
    for (const double length : {271.0, 542.0}) {
        for (const double low : {-3e8, -12345.6, -1.0, 0.0, 0.37, 99.0, 7.7e5, 2.5e8}) {
            for (const double span : {0.0007, 0.9, 19.0, 47.0, 333.0, 1e5, 4.4e8}) {
                SCOPED_TRACE(std::to_string(low) + " + " + std::to_string(span) + " on " +
                             std::to_string(length));
                const double characterWidth = length / 34;
                const std::vector<ValueTick> ticks =
                    valueTicks(low, low + span, {length, characterWidth, 40, 9});
                ASSERT_FALSE(ticks.empty());
                EXPECT_LE(ticks.size(), 8u);
                std::size_t widest = 0;
                for (const ValueTick& tick : ticks) {
                    EXPECT_GE(tick.value, low - span * 1e-9);
                    EXPECT_LE(tick.value, low + span * (1 + 1e-9));
                    widest = std::max(widest, tick.text.size());
                    // The text stays within the room at the ends.
                    const double at = (tick.value - low) / span * length;
                    const double half = tick.text.size() * characterWidth / 2;
                    EXPECT_GE(at - half, -40) << tick.text;
                    EXPECT_LE(at + half, length + 9) << tick.text;
                }
                if (ticks.size() > 1) {
                    const double step = ticks[1].value - ticks[0].value;
                    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
                    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 ||
                                std::fabs(mantissa - 2.5) < 1e-6 || std::fabs(mantissa - 5) < 1e-6)
                        << step;
                    for (std::size_t i = 1; i < ticks.size(); ++i) {
                        EXPECT_NEAR(ticks[i].value - ticks[i - 1].value, step, step * 1e-6);
                    }
                    EXPECT_GE(step / span * length, (widest + 1) * characterWidth);
                }
            }
        }
    }
}

}  // namespace
}  // namespace kavren::test
