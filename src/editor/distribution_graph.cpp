#include "editor/distribution_graph.h"

#include <cstdint>

#include "base/program_end.h"
#include "console/picture_until_key.h"
#include "number/number_text.h"
#include "number/parse_real.h"

namespace kavren {

namespace {

constexpr int AxisY = 150;
constexpr int ApexY = 20;
constexpr int MinimumX = 45;
constexpr int MaximumX = 275;
constexpr int ScaleSpan = MaximumX - MinimumX;  // 230
constexpr int CentreX = 160;
constexpr int EndLabelTop = 160;
constexpr int ModeLabelTop = 175;
constexpr int PromptX = 60;
constexpr int PromptBottom = 199;
constexpr int LabelWidth = 7;
constexpr std::string_view Prompt = "Any key to continue ...";

// A mode this far off the screen is held here: every line towards it draws the same
// pixels on the screen, and the text and line code never meet coordinates near the
// integers' limits.
constexpr std::int64_t FarOff = std::int64_t{1} << 30;

int heldOnScreenRange(long double x) {
    if (x > static_cast<long double>(FarOff)) {
        return static_cast<int>(FarOff);
    }
    if (x < -static_cast<long double>(FarOff)) {
        return static_cast<int>(-FarOff);
    }
    // Halves away from zero, as the program's rounding.
    return static_cast<int>(x < 0 ? -static_cast<std::int64_t>(-x + 0.5L)
                                  : static_cast<std::int64_t>(x + 0.5L));
}

// (mode - min) * 230 / (max - min) + 45, nearest integer. Worked in the program's reals in
// that order; values from a file that overflow them (or make the span vanish) are placed
// with wider arithmetic instead, since the picture must never stop the program.
int modePosition(Real minimum, Real mode, Real maximum) {
    try {
        const Real x = (mode - minimum) * Real::fromInteger(ScaleSpan) / (maximum - minimum) +
                       Real::fromInteger(MinimumX);
        const Real limit = Real::fromInteger(FarOff);
        if (x > limit) {
            return static_cast<int>(FarOff);
        }
        if (x < -limit) {
            return static_cast<int>(-FarOff);
        }
        return static_cast<int>(roundToInteger(x));
    } catch (const RuntimeError&) {
        const long double min = minimum.toDouble();
        const long double x = (static_cast<long double>(mode.toDouble()) - min) * ScaleSpan /
                                  (static_cast<long double>(maximum.toDouble()) - min) +
                              MinimumX;
        return heldOnScreenRange(x);
    }
}

}  // namespace

DistributionPicture distributionPicture(std::string_view minimum, std::string_view mode,
                                        std::string_view maximum) {
    const Real min = valueOrZero(minimum);
    const Real most = valueOrZero(mode);
    const Real max = valueOrZero(maximum);
    if (min == max) {
        const std::string label = formatNumber(min, LabelWidth);
        return DistributionPicture{CentreX, CentreX, CentreX, label, label, label};
    }
    return DistributionPicture{MinimumX,
                               modePosition(min, most, max),
                               MaximumX,
                               formatNumber(min, LabelWidth),
                               formatNumber(most, LabelWidth),
                               formatNumber(max, LabelWidth)};
}

std::string graphCaption(int row, std::string_view name) {
    return wholeNumberText(row, 0) + ": " + std::string(name);
}

void drawDistributionGraph(GraphicsScreen& screen, const DistributionPicture& picture,
                           std::string_view caption) {
    screen.line(0, AxisY, 319, AxisY);
    screen.line(picture.minimumX, AxisY, picture.modeX, ApexY);
    screen.line(picture.modeX, ApexY, picture.maximumX, AxisY);
    screen.setLineStyle(LineStyle::Dashed);
    screen.line(picture.modeX, ApexY, picture.modeX, AxisY);

    screen.setTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    screen.textAt(picture.minimumX, EndLabelTop, picture.minimumLabel);
    screen.textAt(picture.modeX, ModeLabelTop, picture.modeLabel);
    screen.textAt(picture.maximumX, EndLabelTop, picture.maximumLabel);
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    screen.textAt(0, 0, caption);
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
    screen.textAt(PromptX, PromptBottom, Prompt);
}

void showDistributionGraph(Console& console, const ComponentTable& components, int currentRow) {
    showPictureUntilKey(console, [&](GraphicsScreen& screen) {
        if (const Component* component = componentAt(components, currentRow)) {
            drawDistributionGraph(
                screen,
                distributionPicture(component->minimum.view(), component->mode.view(),
                                    component->maximum.view()),
                graphCaption(currentRow, component->name.view()));
        }
    });
}

}  // namespace kavren
