/*
 * Checks the texts and bars of the spread drivers' table, first one by one, then on a whole
 * screen. Estimates with given deviations are ranked for a degree of dependency of 1, summarised
 * to three rows and drawn on a console over a scripted device. The result is compared as text,
 * with the bars as Unicode blocks, and in part by its attributes.
 */
#include <gtest/gtest.h>

#include "compute/estimate_table_fixture.h"
#include "console/console.h"
#include "console/scripted_device.h"
#include "shell/drivers_screen.h"
#include "support/screen_text.h"

namespace kavren::test {
namespace {

TEST(DriversScreen, ShareAndBarTexts) {
    // clang-format off
    struct Case { double share; const char* text; };
    // Shares round to one decimal in a width of six: 0.9996 is 99.96 %, hence 100.0%. A negative
    // share shows as zero.
    const Case cases[] = {{1, "100.0%"}, {0.125, " 12.5%"}, {0, "  0.0%"}, {0.00049, "  0.0%"},
                          {0.9996, "100.0%"}, {-0.1, "  0.0%"}};
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(shareText(c.share), c.text) << c.share;
    }
    EXPECT_EQ(driverBar(1, 4), "\xdb\xdb\xdb\xdb");
    EXPECT_EQ(driverBar(0.5, 3), "\xdb\xdd");  // a cell and a half
    EXPECT_EQ(driverBar(0, 4), "");
    // A share above 1 is held to the full width.
    EXPECT_EQ(driverBar(2, 2), "\xdb\xdb");
}

TEST(DriversScreen, TheWholeScreen) {
    ScriptedDevice device;
    Console console(device);
    const std::string longName(35, 'N');
    const auto ranked = rankSpreadDrivers(
        estimatesWithDeviations(
            {{"Steel", 1}, {longName, 3}, {"Labour", 2}, {"Fees", 0.5}, {"Site", 0.5}}),
        1);
    // Fees and Site fold into one line of 1/7, 14.3%. Bars scale to the largest share, in half
    // cells: Steel's third of 20 is 6.67, drawn as 6.5.
    drawDriversScreen(console, "Cost", summariseDrivers(ranked, 3));
    // Shares of the standard deviations 3, 2, 1, 0.5 and 0.5 of 7.
    EXPECT_EQ(screenText(console.screen()),
              " What drives the spread of the total: Cost\n"
              " Share: share of the spread (variance at d = 0, S.D. at d = 1)\n"
              "Row  Component                            Share      S. D.\n"
              "  2  NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN  42.9% 3.00000000 "
              "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
              "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\n"
              "  3  Labour                               28.6% 2.00000000 "  // 2/3 of 20 cells
              "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
              "\u258c\n"
              "  1  Steel                                14.3% 1.00000000 "
              "\u2588\u2588\u2588\u2588\u2588\u2588\u258c\n"
              "     The other 2 components               14.3%\n"
              "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"
              "Any key to end ...");
    EXPECT_EQ(attributePicture(console.screen(), 1, 1), std::string(79, '#') + ".");
}

}  // namespace
}  // namespace kavren::test
