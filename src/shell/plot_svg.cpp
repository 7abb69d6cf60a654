/*
 * Builds one SVG document as a string: the curve of a total above, a table of drivers with bars
 * below. plotSvg fixes the page height from the number of rows, opens the document and a text
 * group, then has curvePart and driversPart append to the same string. Positions are pixels with y
 * growing downwards, and each block hangs from the one above through the constants. SVG paints in
 * document order, so what is appended later covers what came before.
 */
#include "shell/plot_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/blank_trim.h"
#include "base/code_page_437.h"
#include "base/locale_text.h"
#include "number/number_text.h"
#include "shell/drivers_screen.h"
#include "shell/value_ticks.h"

namespace kavren {

namespace {

// The texts are 14 pixels of DejaVu Sans Mono (or another monospace font of its size): a
// character advances 1233/2048 of the size, and a line reaches 1901/2048 above its baseline
// and 483/2048 below it. Every text box is reckoned from these.
constexpr double FontSize = 14;
// 14 * 1233 / 2048 = 8.43 pixels, so a name of 35 characters takes about 295: from NameX at 40 it
// ends near 335, left of the shares that end at 400.
constexpr double CharacterWidth = FontSize * 1233 / 2048;
// About 13 pixels. SVG places a text by its baseline, so the top of a text box plus Ascent is the
// y to write.
constexpr double Ascent = FontSize * 1901 / 2048;
constexpr double Descent = FontSize * 483 / 2048;
constexpr double TextHeight = Ascent + Descent;

constexpr int Width = 800;
constexpr double TextLeft = 4;  // the left edge of the caption's and the drivers' texts
// The caption's three lines, then the frame of the curve; the legend at its right.
constexpr double CaptionBaselines[] = {18, 36, 54};
constexpr double FrameLeft = 80;
constexpr double FrameRight = 622;
constexpr double FrameTop = 80;
constexpr double FrameBottom = 328;
// The caption's last baseline at 54 plus 3.3 of descent reaches 57.3; names starting at 60 clear
// it and have 20 pixels above the frame.
constexpr double LabelsTop = 60;  // the fractiles' names stay below the caption
constexpr double ProbabilityTitleX = 24;
constexpr double ProbabilityLabelRight = FrameLeft - 8;
// A probability's label centred on its grid line: the baseline this far below it.
constexpr double ProbabilityLabelDrop = 5;
// The fractiles' names stay this far inside the frame and clear of the legend.
constexpr double LabelInset = 2;
constexpr double LegendClearance = 4;
constexpr double TickLength = 6;
constexpr double ValueLabelBaseline = FrameBottom + 22;
constexpr double ValueTitleBaseline = FrameBottom + 46;
// The offsets chain from FrameBottom: 350 for the value labels, 374 for their title, 398 here and
// 438 for DriversTop. Moving the frame's bottom moves them all, and the page height with them.
constexpr double DifferenceBaseline = ValueTitleBaseline + 24;
constexpr double LegendLeft = 640;
constexpr double LegendFirstBaseline = FrameTop + 14;
constexpr double LegendLineHeight = 18;
constexpr double LegendRight = Width - 12;
constexpr double MarkRadius = 3;
constexpr LabelGap NameGap = {5, 5};
// The drivers below: a name of 35 characters, its share, its standard deviation and a bar.
constexpr double DriversTop = DifferenceBaseline + 40;
constexpr double DriverRowHeight = 20;
// The drivers' heading, its second line and a half row of space before the rows.
constexpr double DriversHeadingRows = 2.5;
constexpr double NameX = 40;
constexpr double ShareX = 400;
constexpr double SdX = 500;
// Bars start 10 pixels right of the right-aligned S. D. column, and a full one ends at 790, inside
// the 800-pixel page.
constexpr double BarX = 510;
constexpr double BarWidth = 280;
constexpr double BarHeight = 14;
constexpr double BarRaise = 12;  // a bar's top above its row's baseline
constexpr double BottomMargin = 20;

const char* const CurveColour = "#0000c0";
const char* const ApproximationColour = "#d07000";
const char* const ApproximationDashes = "7 5";
const char* const MarkColour = "#c00000";

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// `x` is the left end, the middle or the right end of the text, as `anchor` says. Pass the content
// unescaped: it is escaped here, and doing it twice would show the entities themselves.
void text(std::string& svg, double x, double baseline, const std::string& content,
          const char* anchor = "start") {
    svg += "<text x=\"" + number(x) + "\" y=\"" + number(baseline) + "\" text-anchor=\"" + anchor +
           "\">" + svgText(content) + "</text>\n";
}

// `extra` is pasted right after a closing quote, so it must be empty or begin with a blank.
// Without a stroke in it the line relies on the stroke of an enclosing group; SVG's default is
// none, which paints nothing.
void line(std::string& svg, PicturePoint a, PicturePoint b, const char* extra = "") {
    svg += "<line x1=\"" + number(a.x) + "\" y1=\"" + number(a.y) + "\" x2=\"" + number(b.x) +
           "\" y2=\"" + number(b.y) + "\"" + extra + "/>\n";
}

// The points of a polyline or a polygon: "x,y x,y ...".
std::string pointsText(const std::vector<PicturePoint>& points) {
    std::string text;
    for (const PicturePoint& point : points) {
        // The blank goes before each point but the first: (1,2) and (3,4) give "1.00,2.00
        // 3.00,4.00", and no points give an empty string.
        if (!text.empty()) {
            text += ' ';
        }
        text += number(point.x);
        text += ',';
        text += number(point.y);
    }
    return text;
}

void caption(std::string& svg, const TotalPicture& picture) {
    std::string subcaption = picture.assessmentName;
    if (!picture.units.empty()) {
        subcaption += " (" + picture.units + ")";
    }
    text(svg, TextLeft, CaptionBaselines[0], picture.projectName);
    text(svg, TextLeft, CaptionBaselines[1], subcaption);
    text(svg, TextLeft, CaptionBaselines[2], dependencyCaption(picture, true));
}

// Works in layers: the grid, the axes and ticks over it, then the labels. The labels wait until
// the stroked group is closed, since a text inside it would inherit the stroke and be outlined.
void axes(std::string& svg, const CurveFrame& frame, const std::string& units) {
    svg += "<g stroke=\"#b0b0b0\" stroke-width=\"0.75\">\n";
    for (const double probability : GridProbabilities) {
        line(svg, {frame.left, frame.yOf(probability)}, {frame.right, frame.yOf(probability)});
    }
    svg += "</g>\n<g stroke=\"black\" stroke-width=\"1.5\">\n";
    line(svg, {frame.left, frame.top}, {frame.left, frame.bottom});
    line(svg, {frame.left, frame.bottom}, {frame.right, frame.bottom});
    for (const double probability : AxisProbabilities) {
        const double y = frame.yOf(probability);
        line(svg, {frame.left - TickLength, y}, {frame.left, y});
    }
    // Computed once for both the tick lines and their labels, so the two cannot disagree. The last
    // two numbers are the room beside the frame, 80 pixels at the left and 178 at the right.
    const std::vector<ValueTick> ticks =
        valueTicks(frame.low, frame.high,
                   {frame.right - frame.left, CharacterWidth, frame.left, Width - frame.right});
    for (const ValueTick& tick : ticks) {
        const double x = frame.xOf(tick.value);
        line(svg, {x, frame.bottom}, {x, frame.bottom + TickLength});
    }
    svg += "</g>\n";
    for (const double probability : AxisProbabilities) {
        text(svg, ProbabilityLabelRight, frame.yOf(probability) + ProbabilityLabelDrop,
             percentText(probability), "end");
    }
    for (const ValueTick& tick : ticks) {
        text(svg, frame.xOf(tick.value), ValueLabelBaseline, tick.text, "middle");
    }
    // Upright along the probability axis: turned a quarter left about its own point.
    const std::string x = number(ProbabilityTitleX), y = number((frame.top + frame.bottom) / 2);
    // Giving rotate the text's own x and y turns it in place; with the angle alone it would swing
    // about the page's origin. The middle anchor centres it at y = (80 + 328) / 2 = 204.
    svg += "<text x=\"" + x + "\" y=\"" + y + "\" transform=\"rotate(-90 " + x + " " + y +
           ")\" text-anchor=\"middle\">" + svgText(ProbabilityTitle) + "</text>\n";
    text(svg, (frame.left + frame.right) / 2, ValueTitleBaseline, valueTitle(units), "middle");
}

// A mark inside the frame is a dot; any other place gives an arrow, a filled triangle with a shaft
// drawn from its tip.
void mark(std::string& svg, const CurveMark& mark) {
    if (mark.place == MarkPlace::Inside) {
        svg += "<circle cx=\"" + number(mark.at.x) + "\" cy=\"" + number(mark.at.y) + "\" r=\"" +
               number(MarkRadius) + "\" fill=\"" + MarkColour + "\"/>\n";
        return;
    }
    const EdgeArrow arrow = edgeArrow(mark, MarkRadius);
    svg += "<polygon class=\"beyond\" points=\"" +
           pointsText({arrow.tip, arrow.upperBarb, arrow.lowerBarb}) + "\" fill=\"" + MarkColour +
           "\"/>\n";
    line(svg, arrow.tip, arrow.shaftEnd,
         (" stroke=\"" + std::string(MarkColour) + "\" stroke-width=\"1.5\"").c_str());
}

// The exact total's values, then the key of the two curves: a piece of each line and its
// name.
void legend(std::string& svg, const Fractiles& fractiles, Real mean) {
    text(svg, LegendLeft, LegendFirstBaseline, "Exact total");
    // One turn more than there are fractiles: the last one, i == FractileCount, writes the mean
    // and must not index either array.
    for (int i = 0; i <= FractileCount; ++i) {
        const double baseline = LegendFirstBaseline + (i + 1) * LegendLineHeight;
        text(svg, LegendLeft, baseline, i < FractileCount ? FractileNames[i] : "Mean");
        const Real value = i < FractileCount ? fractiles[i] : mean;
        text(svg, LegendRight, baseline, legendValue(value), "end");
    }
    // The mean stands FractileCount + 1 lines below the heading, so 2.5 leaves one and a half line
    // steps before the key. With seven fractiles the mean is at 94 + 8 * 18 = 238 and the key
    // starts at 94 + 9.5 * 18 = 265.
    const double keyTop = LegendFirstBaseline + (FractileCount + 2.5) * LegendLineHeight;
    const std::pair<const char*, std::string> keys[] = {
        {"exact", " stroke=\"" + std::string(CurveColour) + "\" stroke-width=\"2\""},
        {"approximation", " stroke=\"" + std::string(ApproximationColour) +
                              "\" stroke-width=\"2\" stroke-dasharray=\"" + ApproximationDashes +
                              "\""}};
    for (std::size_t i = 0; i < 2; ++i) {
        const double baseline = keyTop + static_cast<double>(i) * LegendLineHeight;
        line(svg, {LegendLeft, baseline - 5}, {LegendLeft + 28, baseline - 5},
             keys[i].second.c_str());
        text(svg, LegendLeft + 34, baseline, keys[i].first);
    }
}

void curvePart(std::string& svg, const TotalPicture& picture) {
    // The value range comes from the aggregate's outer fractiles, while the marks below use the
    // exact ones. An exact fractile can therefore fall outside the frame, which is where the
    // arrows come in.
    const CurveFrame frame{FrameLeft,
                           FrameTop,
                           FrameRight,
                           FrameBottom,
                           picture.aggregate.fractiles[0].toDouble(),
                           picture.aggregate.fractiles[FractileCount - 1].toDouble()};
    caption(svg, picture);
    axes(svg, frame, picture.units);

    const double meanX = frame.xOf(picture.aggregate.mean.toDouble());
    // A mean outside the frame gets no line here and no label further down. A NaN position fails
    // both comparisons and is left out too.
    const bool meanShown = meanX >= frame.left && meanX <= frame.right;
    if (meanShown) {
        line(svg, {meanX, frame.bottom}, {meanX, frame.top},
             " stroke=\"black\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");
    }
    // The approximation dashed, the exact curve solid over it.
    const std::vector<PicturePoint> approximation = curveLine(picture.curve, frame);
    // The fill must be switched off: the enclosing group fills with black, which would paint the
    // area between the line and its chord. The clip path is the one plotSvg defines, so the two
    // ids must stay the same.
    svg +=
        "<polyline id=\"approximation-curve\" clip-path=\"url(#frame)\" fill=\"none\" "
        "stroke=\"" +
        std::string(ApproximationColour) + "\" stroke-width=\"2\" stroke-dasharray=\"" +
        ApproximationDashes + "\" points=\"" + pointsText(approximation) + "\"/>\n";
    const std::vector<PicturePoint> curve = curveLine(picture.exactCurve, frame);
    svg += "<polyline id=\"exact-curve\" clip-path=\"url(#frame)\" fill=\"none\" stroke=\"" +
           std::string(CurveColour) + "\" stroke-width=\"2\" points=\"" + pointsText(curve) +
           "\"/>\n";

    const std::vector<CurveMark> marks = fractileMarks(picture.exactFractiles, frame);
    std::vector<Box> taken;
    for (const CurveMark& m : marks) {
        mark(svg, m);
        taken.push_back(markCover(m, MarkRadius));
    }
    // The names are placed against the same points that were drawn, with the mean line added as
    // its two ends when it is shown.
    std::vector<std::vector<PicturePoint>> lines = {curve, approximation};
    std::optional<PicturePoint> meanTop;
    if (meanShown) {
        lines.push_back({{meanX, frame.bottom}, {meanX, frame.top}});
        meanTop = PicturePoint{meanX, frame.top};
    }
    // Spans 82 to 636 across and 60 to 326 down. It reaches past the frame's top and right edges,
    // so names may use the strip under the caption and part of the gap before the legend.
    const Box area{frame.left + LabelInset, LabelsTop, LegendLeft - LegendClearance,
                   frame.bottom - LabelInset};
    const LabelMetrics metrics{CharacterWidth, TextHeight, NameGap, MarkRadius};
    for (const CurveLabel& label :
         curveLabels(marks, meanTop, frame, metrics, area, taken, lines)) {
        if (label.leaderFrom) {
            // Clamping the leader's start into the box gives the box's nearest point, so the line
            // stops at its edge. From (100, 90) to a box of x 120 to 170 and y 60 to 76 it ends at
            // (120, 76).
            const PicturePoint end{
                std::clamp(label.leaderFrom->x, label.box.left, label.box.right),
                std::clamp(label.leaderFrom->y, label.box.top, label.box.bottom)};
            line(svg, *label.leaderFrom, end, " stroke=\"#808080\" stroke-width=\"0.75\"");
        }
        text(svg, label.box.left, label.box.top + Ascent, label.text);
    }
    legend(svg, picture.exactFractiles, picture.aggregate.mean);
    text(svg, TextLeft, DifferenceBaseline, differenceCaption(picture, true));
}

void driversPart(std::string& svg, const std::string& assessmentName,
                 const DriverSummary& drivers) {
    text(svg, TextLeft, DriversTop, "What drives the spread of the total: " + assessmentName);
    text(svg, TextLeft, DriversTop + DriverRowHeight, SpreadShareMeaning);
    // The baseline of the current row, moved down before each further row is written: the headings
    // stand at 438 + 50 = 488, the first driver at 508.
    double y = DriversTop + DriversHeadingRows * DriverRowHeight;
    text(svg, TextLeft, y, "Row");
    text(svg, NameX, y, "Component");
    text(svg, ShareX, y, "Share", "end");
    text(svg, SdX, y, "S. D.", "end");
    // Shares below 0 come from a degree of dependency beyond 0 to 1: no bar for them.
    const double largest = drivers.shown.empty() ? 0 : std::max(drivers.shown.front().share, 0.0);
    for (const SpreadDriver& driver : drivers.shown) {
        y += DriverRowHeight;
        text(svg, TextLeft, y, std::to_string(driver.row));
        text(svg, NameX, y, driver.name);
        text(svg, ShareX, y, std::string(trimBlanks(shareText(driver.share))), "end");
        text(svg, SdX, y,
             std::string(trimBlanks(formatNumber(Real::fromDouble(driver.standardDeviation), 10))),
             "end");
        // Widths are relative to the first driver, so the list must come with the largest share
        // first. If that is 0.50, a share of 0.20 gets 0.4 * 280 = 112 pixels. A first share of 0
        // or less makes all widths 0 and avoids the division.
        const double width =
            largest > 0 ? std::clamp(driver.share / largest, 0.0, 1.0) * BarWidth : 0;
        svg += "<rect class=\"bar\" x=\"" + number(BarX) + "\" y=\"" + number(y - BarRaise) +
               "\" width=\"" + number(width) + "\" height=\"" + number(BarHeight) + "\" fill=\"" +
               CurveColour + "\"/>\n";
    }
    if (drivers.restCount > 0) {
        y += DriverRowHeight;
        text(svg, NameX, y,
             "The other " + std::to_string(drivers.restCount) +
                 (drivers.restCount == 1 ? " component" : " components"));
        text(svg, ShareX, y, std::string(trimBlanks(shareText(drivers.restShare))), "end");
    }
}

}  // namespace

// A single pass over the bytes, so the ampersand of an entity just written is not escaped again.
// The byte is unsigned because codes from 128 up would be negative in a signed char.
std::string svgText(const std::string& programText) {
    std::string out;
    for (unsigned char byte : programText) {
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                appendUtf8(out, glyphOf(byte));
        }
    }
    return out;
}

std::string plotSvg(const TotalPicture& picture, const DriverSummary& drivers) {
    // Must count the rows driversPart writes, the line for the other components included, or the
    // page cuts them off. 20 shown and a rest give 438 + 50 + 21 * 20 + 20 = 928; 3 shown and no
    // rest give 568.
    const int rows = static_cast<int>(drivers.shown.size()) + (drivers.restCount > 0 ? 1 : 0);
    const int height = static_cast<int>(std::ceil(
        DriversTop + DriversHeadingRows * DriverRowHeight + rows * DriverRowHeight + BottomMargin));
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           std::to_string(Width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
           std::to_string(Width) + " " + std::to_string(height) + "\">\n";
    svg += "<defs><clipPath id=\"frame\"><rect x=\"" + number(FrameLeft) + "\" y=\"" +
           number(FrameTop) + "\" width=\"" + number(FrameRight - FrameLeft) + "\" height=\"" +
           number(FrameBottom - FrameTop) + "\"/></clipPath></defs>\n";
    // Painted before everything else: an SVG page has no background of its own, and the black
    // texts need a light one.
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" + number(FontSize) +
           "\" fill=\"black\">\n";
    curvePart(svg, picture);
    driversPart(svg, picture.assessmentName, drivers);
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace kavren
