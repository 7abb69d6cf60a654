#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/scripted_device.h"
#include "support/screen_text.h"

namespace kavren::test {
namespace {

// A program at work writes without reading keys: the screen reaches the device whenever the
// show interval has passed since it was last shown, and not more often.
TEST(ShowInterval, WritingShowsTheScreenOncePerIntervalWithoutAKeyRead) {
    ScriptedDevice device;
    std::int64_t now = 1000;
    Console console(device, [&now] { return now; });
    struct Step {
        std::int64_t advance;
        std::string text;
        int showsAfter;
    };
    const Step steps[] = {
        {0, "Computing ", 0}, {49, "\xfe", 0},
        {1, "\xfe", 1},  // 50 ms are up: shown, with the mark just written
        {10, "\xfe", 1},      {50, "\xfe", 2},
    };
    for (const Step& step : steps) {
        now += step.advance;
        console.write(step.text);
        EXPECT_EQ(device.showCount(), step.showsAfter) << "after +" << step.advance;
    }
    EXPECT_EQ(textAt(device.lastShown(), 1, 1, 14), "Computing \xfe\xfe\xfe\xfe");
}

TEST(ShowInterval, WithoutATimerOnlyAKeyReadOrAFlushShows) {
    ScriptedDevice device;
    Console console(device);
    for (int i = 0; i < 1000; ++i) {
        console.write("x");
    }
    EXPECT_EQ(device.showCount(), 0);
    console.flush();
    EXPECT_EQ(device.showCount(), 1);
}

}  // namespace
}  // namespace kavren::test
