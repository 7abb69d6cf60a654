#include "shell/total_curve_picture.h"

#include <cmath>
#include <cstdio>

#include "number/number_text.h"
#include "shell/value_ticks.h"

namespace kavren {

namespace {

constexpr int Glyph = 8;  // the font's characters are 8 x 8 pixels
constexpr int ScreenWidth = 320;
constexpr int CaptionTop = 0;
constexpr int SubcaptionTop = 8;
constexpr int DependencyTop = 16;
constexpr int ProbabilityTitleTop = 24;
constexpr int LabelsTop = 32;  // the fractiles' names stay below the titles
constexpr int TickLength = 3;
constexpr std::size_t ProbabilityLabelLength = 4;
constexpr int ValueLabelTop = ScreenFrameBottom + 5;  // below the name of 0 %
constexpr int ValueTitleTop = ValueLabelTop + 9;
constexpr int LegendTop = ValueTitleTop + 10;
constexpr int KeyTop = LegendTop + 3 * Glyph;
constexpr int DifferenceTop = KeyTop + Glyph;
constexpr int LegendColumns = 3;
constexpr int LegendColumnWidth = 108;
constexpr int LegendNameWidth = 5;
constexpr int PromptBottom = 199;
constexpr int CaptionLength = 40;
constexpr int MarkArm = 2;
// Across, clear of the axis's character column at the left; up and down, near enough that
// braille shows a name in its mark's character row or the next one.
constexpr LabelGap NameGap = {Glyph / 2.0, 1};
constexpr int GridDotSpacing = 8;
constexpr double CurveDotSpacing = 3;  // along the dotted approximation

int pixel(double x) {
    // Far-off values stay far off, within what the line drawing takes.
    return static_cast<int>(std::lround(std::clamp(x, -1e6, 1e6)));
}

void line(GraphicsScreen& screen, PicturePoint a, PicturePoint b) {
    screen.line(pixel(a.x), pixel(a.y), pixel(b.x), pixel(b.y));
}

void text(GraphicsScreen& screen, int left, int top, const std::string& content) {
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    screen.textAt(left, top, content);
}

// The probability axis: ticks and names at the left, the dotted grid across.
void drawProbabilityAxis(GraphicsScreen& screen, const CurveFrame& frame) {
    for (const double probability : AxisProbabilities) {
        const int y = pixel(frame.yOf(probability));
        screen.line(ScreenFrameLeft - TickLength, y, ScreenFrameLeft, y);
        // Right-aligned by blanks, so that the names line up in braille as in pixels; the
        // text covers the pixel rows y - 3 to y + 4, and stands by the point's justification
        // in the character row of y, where braille shows it.
        std::string label = percentText(probability);
        label.insert(0, ProbabilityLabelLength - label.size(), ' ');
        if (y % Glyph >= Glyph / 2 - 1) {
            text(screen, 0, y - Glyph / 2 + 1, label);
        } else {
            screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
            screen.textAt(0, y + Glyph / 2, label);
        }
    }
    for (const double probability : GridProbabilities) {
        const int y = pixel(frame.yOf(probability));
        for (int x = ScreenFrameLeft + GridDotSpacing; x < ScreenFrameRight; x += GridDotSpacing) {
            screen.line(x, y, x, y);
        }
    }
}

void drawValueAxis(GraphicsScreen& screen, const CurveFrame& frame, const std::string& units) {
    const std::vector<ValueTick> ticks =
        valueTicks(frame.low, frame.high,
                   {ScreenFrameRight - ScreenFrameLeft, Glyph, ScreenFrameLeft,
                    ScreenWidth - ScreenFrameRight});
    screen.setTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    for (const ValueTick& tick : ticks) {
        const int x = pixel(frame.xOf(tick.value));
        screen.line(x, ScreenFrameBottom, x, ScreenFrameBottom + TickLength - 1);
        screen.textAt(x, ValueLabelTop, tick.text);
    }
    screen.textAt((ScreenFrameLeft + ScreenFrameRight) / 2, ValueTitleTop,
                  valueTitle(units).substr(0, CaptionLength));
}

// What the fractiles' names must keep clear of within their area: the marks (every fixed
// text stands outside the area).
std::vector<Box> markCovers(const std::vector<CurveMark>& marks) {
    std::vector<Box> covers;
    covers.reserve(marks.size());
    for (const CurveMark& mark : marks) {
        covers.push_back(markCover(mark, MarkArm));
    }
    return covers;
}

void drawMark(GraphicsScreen& screen, const CurveMark& mark) {
    const int x = pixel(mark.at.x), y = pixel(mark.at.y);
    if (mark.place == MarkPlace::Inside) {
        screen.line(x - MarkArm, y, x + MarkArm, y);
        screen.line(x, y - MarkArm, x, y + MarkArm);
        return;
    }
    const EdgeArrow arrow = edgeArrow(mark, MarkArm);
    line(screen, arrow.tip, arrow.upperBarb);
    line(screen, arrow.tip, arrow.lowerBarb);
    line(screen, arrow.tip, arrow.shaftEnd);
}

// The point of the box nearest to `from`, where a leader line ends.
PicturePoint nearestOf(const Box& box, PicturePoint from) {
    return {std::clamp(from.x, box.left, box.right - 1),
            std::clamp(from.y, box.top, box.bottom - 1)};
}

void drawLegend(GraphicsScreen& screen, const Fractiles& fractiles, Real mean) {
    for (int i = 0; i <= FractileCount; ++i) {
        const std::string name = i < FractileCount ? FractileNames[i] : "Mean";
        const Real value = i < FractileCount ? fractiles[i] : mean;
        std::string entry = name;
        entry.resize(LegendNameWidth, ' ');
        text(screen, (i % LegendColumns) * LegendColumnWidth,
             LegendTop + (i / LegendColumns) * Glyph, entry + legendValue(value));
    }
}

// The curve clipped to the frame, solid, or as dots every CurveDotSpacing pixels along it.
void drawCurve(GraphicsScreen& screen, const std::vector<PicturePoint>& curve,
               const CurveFrame& frame, bool dotted) {
    double toNext = 0;  // along the curve to the next dot
    for (std::size_t i = 1; i < curve.size(); ++i) {
        PicturePoint a = curve[i - 1], b = curve[i];
        if (!clipSegment(frame.box(), a, b)) {
            continue;
        }
        if (!dotted) {
            line(screen, a, b);
            continue;
        }
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        double at = toNext;
        for (; at <= length; at += CurveDotSpacing) {
            const double share = length > 0 ? at / length : 0;
            const PicturePoint dot{a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share};
            line(screen, dot, dot);
        }
        toNext = at - length;
    }
}

// A per cent to `decimals` places where it is below 10 in size, one fewer below 100, else
// whole.
std::string percentOf(double value, int decimals) {
    const double size = std::abs(value);
    const int places = size < 10 ? decimals : size < 100 ? std::max(decimals - 1, 0) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

}  // namespace

CurveFrame screenFrameOf(const TotalPicture& picture) {
    return {ScreenFrameLeft,
            ScreenFrameTop,
            ScreenFrameRight,
            ScreenFrameBottom,
            picture.aggregate.fractiles[0].toDouble(),
            picture.aggregate.fractiles[FractileCount - 1].toDouble()};
}

std::string dependencyCaption(const TotalPicture& picture, bool inWords) {
    const std::string used = fixedForm(picture.dependency, 5, 3);
    const std::string sd = legendValue(picture.aggregate.standardDeviation);
    const bool forced = !(picture.dependency == picture.fileDependency);
    const bool beyond =
        picture.dependency.isNegative() || picture.dependency > Real::fromInteger(1);
    const std::string file = fixedForm(picture.fileDependency, 5, 3);
    if (inWords) {
        return "Degree of dependency " + used +
               (forced ? " (the file gives " + file + "; one component is uncertain)" : "") +
               (beyond ? " (beyond 0 to 1: the blend extrapolates)" : "") + ", S.D. " + sd;
    }
    return "d = " + used + (forced ? " (file " + file + ")" : "") +
           (beyond ? " (beyond 0-1)" : "") + ", S.D. " + sd;
}

std::string differenceCaption(const TotalPicture& picture, bool inWords) {
    const double sd = picture.aggregate.standardDeviation.toDouble();
    const double difference = picture.difference.difference;
    if (difference == 0) {
        return inWords ? "The approximation and the exact total are one curve"
                       : "The two curves are one";
    }
    char where[32];
    std::snprintf(where, sizeof where, "%g", picture.difference.probability * 100);
    const std::string value = legendValue(Real::fromDouble(difference));
    const std::string ofSd = sd > 0 ? percentOf(100 * difference / sd, inWords ? 2 : 1) : "";
    if (inWords) {
        std::string text = "Largest difference, approximation minus exact: " + value;
        if (!picture.units.empty()) {
            text += " " + picture.units;
        }
        if (sd > 0) {
            text += " (" + ofSd + " % of the S.D.)";
        }
        return text + " at " + where + " %";
    }
    return "Max gap " + value + (sd > 0 ? " (" + ofSd + "% S.D.)" : "") + " at " + where + "%";
}

void drawTotalCurve(GraphicsScreen& screen, const TotalPicture& picture) {
    const CurveFrame frame = screenFrameOf(picture);
    std::string subcaption = picture.assessmentName;
    if (!picture.units.empty()) {
        subcaption += " (" + picture.units + ")";
    }
    text(screen, 0, CaptionTop, picture.projectName.substr(0, CaptionLength));
    text(screen, 0, SubcaptionTop, subcaption.substr(0, CaptionLength));
    text(screen, 0, DependencyTop, dependencyCaption(picture, false).substr(0, CaptionLength));
    text(screen, 0, ProbabilityTitleTop, ProbabilityTitle);

    screen.line(ScreenFrameLeft, ScreenFrameTop, ScreenFrameLeft, ScreenFrameBottom);
    screen.line(ScreenFrameLeft, ScreenFrameBottom, ScreenFrameRight, ScreenFrameBottom);
    drawProbabilityAxis(screen, frame);
    drawValueAxis(screen, frame, picture.units);

    // The mean, dashed from the axis to the top.
    const double meanX = frame.xOf(picture.aggregate.mean.toDouble());
    PicturePoint meanFoot{meanX, frame.bottom}, meanHead{meanX, frame.top};
    const bool meanShown = clipSegment(frame.box(), meanFoot, meanHead);
    if (meanShown) {
        screen.setLineStyle(LineStyle::Dashed);
        line(screen, meanFoot, meanHead);
        screen.setLineStyle(LineStyle::Solid);
    }

    // The approximation dotted, the exact curve solid over it.
    const std::vector<PicturePoint> approximation = curveLine(picture.curve, frame);
    const std::vector<PicturePoint> curve = curveLine(picture.exactCurve, frame);
    drawCurve(screen, approximation, frame, true);
    drawCurve(screen, curve, frame, false);

    // The marks, at whole pixels so that the names' boxes are whole pixels too.
    std::vector<CurveMark> marks = fractileMarks(picture.exactFractiles, frame);
    for (CurveMark& mark : marks) {
        mark.at = {static_cast<double>(pixel(mark.at.x)), static_cast<double>(pixel(mark.at.y))};
        drawMark(screen, mark);
    }
    std::vector<Box> taken = markCovers(marks);
    std::vector<std::vector<PicturePoint>> lines = {curve, approximation};
    if (meanShown) {
        lines.push_back({meanFoot, meanHead});
    }
    // Clear of the axis line's character column, which braille would cover.
    const Box area{ScreenFrameLeft + Glyph / 2.0, LabelsTop, ScreenWidth, ScreenFrameBottom};
    std::optional<PicturePoint> meanTop;
    if (meanShown) {
        meanTop = PicturePoint{static_cast<double>(pixel(meanX)), ScreenFrameTop};
    }
    for (const CurveLabel& label :
         curveLabels(marks, meanTop, frame, {Glyph, Glyph, NameGap, MarkArm}, area, taken, lines)) {
        text(screen, pixel(label.box.left), pixel(label.box.top), label.text);
        if (label.leaderFrom) {
            line(screen, *label.leaderFrom, nearestOf(label.box, *label.leaderFrom));
        }
    }

    drawLegend(screen, picture.exactFractiles, picture.aggregate.mean);
    text(screen, 0, KeyTop, ScreenCurveKey);
    text(screen, 0, DifferenceTop, differenceCaption(picture, false).substr(0, CaptionLength));
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
    screen.textAt(60, PromptBottom, "Any key to continue ...");
}

}  // namespace kavren
