#include "console/emphasis.h"

namespace kavren {

namespace {

constexpr int Black = 0;
constexpr int LightGrey = 7;
constexpr int BrightWhite = 15;

}  // namespace

void emphasisOn(Console& console) {
    console.setBackground(LightGrey);
    console.setLetterColour(Black);
}

void emphasisOff(Console& console) {
    console.setBackground(Black);
    console.setLetterColour(BrightWhite);  // a colour up to 15 also ends blinking
}

}  // namespace kavren
