/*
 * Chooses round tick values for an axis and writes their texts. Candidate steps are tried from
 * fine to coarse; the first whose ticks are few enough and whose texts do not crowd wins, and if
 * none passes, the last step that gave ticks is used. Each candidate is formatted before it is
 * judged, because its text width decides the spacing needed.
 */
#include "shell/value_ticks.h"

#include <algorithm>
#include <cmath>

#include "base/blank_trim.h"
#include "number/number_text.h"
#include "number/real.h"

namespace kavren {

namespace {

constexpr int MostTicks = 8;
constexpr double Mantissas[] = {1, 2, 2.5, 5};

// The power of ten of a step and whether its mantissa is 2.5, which needs a digit more.
struct StepDigits {
    int power = 0;
    bool quarter = false;
};

StepDigits stepDigits(double step) {
    // The 1e-9 keeps a power of ten from falling to the power below when log10 comes out a hair
    // low. A step of 250 gives power 2 and mantissa 2.5.
    const int power = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / std::pow(10.0, power);
    return {power, std::fabs(mantissa - 2.5) < 1e-6};
}

// The report's notation: the exponent form for sizes of 1000000 or more and of 0.0001 or
// less.
bool wantsExponentForm(double size) {
    return size >= 1e6 || (size > 0 && size <= 1e-4);
}

// The ticks `step` apart from `low` to `high`; none when there would be more than 8.
std::vector<ValueTick> ticksOf(double low, double high, double step) {
    // Both bounds are whole multiples of the step: 3 to 22 by 5 gives 1 and 4, so ticks at 5, 10,
    // 15 and 20. The 1e-9 keeps an end that division puts just outside.
    const double first = std::ceil(low / step - 1e-9);
    const double last = std::floor(high / step + 1e-9);
    std::vector<ValueTick> ticks;
    if (last - first + 1 > MostTicks) {
        return ticks;
    }
    const bool exponent = wantsExponentForm(std::max(std::fabs(first), std::fabs(last)) * step);
    for (double i = first; i <= last; ++i) {
        ticks.push_back({i * step, tickText(i * step, step, exponent)});
    }
    return ticks;
}

// The ticks whose texts stay within the axis's room.
std::vector<ValueTick> withinRoom(std::vector<ValueTick> ticks, double low, double high,
                                  const AxisSpace& axis) {
    std::erase_if(ticks, [&](const ValueTick& tick) {
        const double at = (tick.value - low) / (high - low) * axis.length;
        const double half = static_cast<double>(tick.text.size()) * axis.characterWidth / 2;
        return at - half < -axis.roomBefore || at + half > axis.length + axis.roomAfter;
    });
    return ticks;
}

}  // namespace

std::string tickText(double value, double step, bool exponentForm) {
    if (std::fabs(value) < step * 1e-6) {
        return "0";
    }
    const StepDigits digits = stepDigits(step);
    const Real real = Real::fromDouble(value);
    if (exponentForm) {
        const int power = static_cast<int>(std::floor(std::log10(std::fabs(value)) + 1e-9));
        const int decimals = std::clamp(power - digits.power + (digits.quarter ? 1 : 0), 1, 10);
        return std::string(trimBlanks(kavren::exponentForm(real, decimals + 7)));
    }
    // A step of 0.25 has power -1 and the extra digit, so 2 decimals; 250 comes to -1 and is held
    // at 0.
    return fixedForm(real, 1, std::max(0, -digits.power + (digits.quarter ? 1 : 0)));
}

std::vector<ValueTick> valueTicks(double low, double high, const AxisSpace& axis) {
    if (!(high > low)) {
        return {{low, std::string(trimBlanks(formatNumber(Real::fromDouble(low), 7)))}};
    }
    const double span = high - low;
    // An axis from 0 to 100 starts at step 1 and first has few enough ticks at step 20, with 6.
    const int finest = static_cast<int>(std::floor(std::log10(span))) - 2;
    std::vector<ValueTick> coarsest;
    for (int power = finest; power <= finest + 4; ++power) {
        for (const double mantissa : Mantissas) {
            const double step = mantissa * std::pow(10.0, power);
            std::vector<ValueTick> ticks = ticksOf(low, high, step);
            if (ticks.empty()) {
                continue;
            }
            std::size_t widest = 0;
            for (const ValueTick& tick : ticks) {
                widest = std::max(widest, tick.text.size());
            }
            // The widest text is measured before this, so the spacing test also counts ticks left
            // out at the ends.
            ticks = withinRoom(std::move(ticks), low, high, axis);
            if (step / span * axis.length >=
                (static_cast<double>(widest) + 1) * axis.characterWidth) {
                return ticks;
            }
            coarsest = std::move(ticks);
        }
    }
    return coarsest;
}

}  // namespace kavren
