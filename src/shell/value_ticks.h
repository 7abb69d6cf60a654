#pragma once

#include <string>
#include <vector>

namespace kavren {

// A tick of the value axis: a round value and its text.
struct ValueTick {
    double value = 0;
    std::string text;
    friend bool operator==(const ValueTick&, const ValueTick&) = default;
};

// An axis as its texts see it: its length, a character's width, and the room beside its
// ends that a tick's text may take.
struct AxisSpace {
    double length = 0;
    double characterWidth = 0;
    double roomBefore = 0;
    double roomAfter = 0;
};

// Ticks at round values (whole multiples of 1, 2, 2.5 or 5 times a power of ten) from `low`
// to `high`: the finest step that gives at most 8 ticks whose texts, centred on them, stay a
// character apart, with at least 4 where such a step exists; a tick whose text would reach
// beyond the room at the ends is left out. Texts are in the notation the report uses
// (the exponent form for sizes of 1000000 or more, or 0.0001 or less: "2.5E+08"; otherwise
// fixed), with the digits the step needs: "250", "0.25", "1.25E+06". With `high` not above
// `low` (all the sums equal) the one tick is `low`, in the report's own text.
std::vector<ValueTick> valueTicks(double low, double high, const AxisSpace& axis);

// The text of a tick at `value` on an axis of ticks `step` apart.
std::string tickText(double value, double step, bool exponentForm);

}  // namespace kavren
