/*
 * Draws the spread drivers as a table in fixed columns with a bar for each. drawDriversScreen
 * places each line by cursor moves and takes its percentages from shareText and its bars from
 * driverBar. The first shown driver's share sets the scale of the bars, so the list must come with
 * its largest share first: a larger one further down would get no more than a full bar.
 */
#include "shell/drivers_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/emphasis.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr std::uint8_t FullBlock = 219;
constexpr std::uint8_t LeftHalfBlock = 221;
constexpr int NameWidth = 35;
constexpr int BarCells = 20;  // to column 79, so that nothing scrolls
constexpr int FirstDriverRow = 4;

// Cuts a longer text as well as filling a shorter one, so a long name cannot push the later
// columns to the right.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace

std::string shareText(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f%%", std::clamp(share, 0.0, 1.0) * 100);
    return text;
}

std::string driverBar(double fraction, int cells) {
    // Rounds in half cells: 0.33 of 20 cells is 13.2 halves, so 13, drawn as six full blocks and
    // one half block.
    const long halves = std::lround(std::clamp(fraction, 0.0, 1.0) * cells * 2);
    std::string bar(static_cast<std::size_t>(halves / 2), static_cast<char>(FullBlock));
    if (halves % 2 != 0) {
        bar.push_back(static_cast<char>(LeftHalfBlock));
    }
    return bar;
}

void drawDriversScreen(Console& console, const std::string& assessmentName,
                       const DriverSummary& drivers) {
    emphasisOff(console);
    console.clearWindow();
    emphasisOn(console);
    console.moveCursor(1, 1);
    console.write(padded(" What drives the spread of the total: " + assessmentName, 79));
    emphasisOff(console);
    console.moveCursor(2, 2);
    console.write(SpreadShareMeaning);
    console.moveCursor(1, 3);
    console.write(padded("Row  Component", 5 + NameWidth + 1) + " Share" + "      S. D.");

    // Shares below 0 come from a degree of dependency beyond 0 to 1: no bar for them.
    const double largest = drivers.shown.empty() ? 0 : std::max(drivers.shown.front().share, 0.0);
    int row = FirstDriverRow;
    for (const SpreadDriver& driver : drivers.shown) {
        console.moveCursor(1, row++);
        std::string line = wholeNumberText(driver.row, 3) + "  " + padded(driver.name, NameWidth) +
                           " " + shareText(driver.share) + " " +
                           formatNumber(Real::fromDouble(driver.standardDeviation), 10) + " " +
                           driverBar(largest > 0 ? driver.share / largest : 0, BarCells);
        // The bar stands last, so a field wider than its column costs bar cells, not figures.
        console.write(line.substr(0, 79));
    }
    if (drivers.restCount > 0) {
        console.moveCursor(1, row);
        const std::string others = "     The other " + std::to_string(drivers.restCount) +
                                   (drivers.restCount == 1 ? " component" : " components");
        // The width equals row number, gap and name (3 + 2 + 35), which puts this share under the
        // others.
        console.write(padded(others, 5 + NameWidth) + " " + shareText(drivers.restShare));
    }
    console.moveCursor(1, 25);
    console.write("Any key to end ...");
}

}  // namespace kavren
