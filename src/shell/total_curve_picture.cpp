#include "shell/total_curve_picture.h"

#include <cmath>

#include "number/number_text.h"

namespace kavren {

namespace {

constexpr int CaptionTop = 0;
constexpr int SubcaptionTop = 8;
constexpr int SumLabelTop = CurveFrame::Bottom + 4;
constexpr int LegendTop = 160;
constexpr int LegendColumnWidth = 20 * 8;
constexpr int LegendValueWidth = 12;
constexpr int PromptBottom = 199;
constexpr int ValueWidth = 8;
constexpr int MarkArm = 2;

int pixel(double x) {
    // Far-off values stay far off, within what the line drawing takes.
    return static_cast<int>(std::lround(std::clamp(x, -1e6, 1e6)));
}

std::string valueText(Real value) {
    return formatNumber(value, ValueWidth);
}

// A name's mark: a small cross, and the name where the curve leaves room for it: below and
// to the right of the point, since the curve rises to the right; above and to the left at
// the right-hand edge; above the start of the curve, whose sum is labelled under the axis.
void markFractile(GraphicsScreen& screen, double x, double y, const char* name, bool atStart) {
    const int px = pixel(x), py = pixel(y);
    screen.line(px - MarkArm, py, px + MarkArm, py);
    screen.line(px, py - MarkArm, px, py + MarkArm);
    const int width = static_cast<int>(std::char_traits<char>::length(name)) * 8;
    if (atStart) {
        screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
        screen.textAt(px + 4, py - 4, name);
    } else if (px + 4 + width <= 319) {
        screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        screen.textAt(px + 4, py + 2, name);
    } else {
        screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
        screen.textAt(px - 4 - width, py - 2, name);
    }
}

}  // namespace

double CurveFrame::xOf(double value) const {
    if (!(high > low)) {
        return (Left + Right) / 2.0;
    }
    return Left + (value - low) / (high - low) * (Right - Left);
}

double CurveFrame::yOf(double probability) const {
    return Bottom - probability * (Bottom - Top);
}

CurveFrame curveFrameOf(const TotalPicture& picture) {
    CurveFrame frame;
    frame.low = picture.aggregate.fractiles[0].toDouble();
    frame.high = picture.aggregate.fractiles[6].toDouble();
    return frame;
}

// Liang and Barsky's clipping against the frame's rectangle.
bool clipToFrame(double& x1, double& y1, double& x2, double& y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    double from = 0, to = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - CurveFrame::Left, CurveFrame::Right - x1, y1 - CurveFrame::Top,
                        CurveFrame::Bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            from = std::max(from, t);
        } else {
            to = std::min(to, t);
        }
        if (from > to) {
            return false;
        }
    }
    const double startX = x1 + from * dx, startY = y1 + from * dy;
    x2 = x1 + to * dx;
    y2 = y1 + to * dy;
    x1 = startX;
    y1 = startY;
    return true;
}

void drawTotalCurve(GraphicsScreen& screen, const TotalPicture& picture) {
    const CurveFrame frame = curveFrameOf(picture);
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    screen.textAt(0, CaptionTop, picture.projectName.substr(0, 40));
    std::string subcaption = picture.assessmentName;
    if (!picture.units.empty()) {
        subcaption += " (" + picture.units + ")";
    }
    screen.textAt(0, SubcaptionTop, subcaption.substr(0, 40));

    // The axes, the probabilities and the two sums.
    screen.line(CurveFrame::Left, CurveFrame::Top, CurveFrame::Left, CurveFrame::Bottom);
    screen.line(CurveFrame::Left, CurveFrame::Bottom, CurveFrame::Right, CurveFrame::Bottom);
    const struct {
        double probability;
        const char* label;
    } ticks[] = {{0, "  0%"}, {0.5, " 50%"}, {1, "100%"}};
    for (const auto& tick : ticks) {
        const int y = pixel(frame.yOf(tick.probability));
        screen.line(CurveFrame::Left - 3, y, CurveFrame::Left, y);
        screen.textAt(0, y - 3, tick.label);
    }
    screen.setLineStyle(LineStyle::Dashed);
    screen.line(CurveFrame::Left, pixel(frame.yOf(0.5)), CurveFrame::Right, pixel(frame.yOf(0.5)));
    screen.setTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    screen.textAt(pixel(frame.xOf(frame.low)), SumLabelTop,
                  valueText(picture.aggregate.fractiles[0]));
    if (frame.high > frame.low) {
        screen.textAt(CurveFrame::Right - 4 * ValueWidth + 4, SumLabelTop,
                      valueText(picture.aggregate.fractiles[6]));
    }

    // The mean, dashed from the axis to the top.
    const double meanX = frame.xOf(picture.aggregate.mean.toDouble());
    double mx1 = meanX, my1 = CurveFrame::Bottom, mx2 = meanX, my2 = CurveFrame::Top;
    if (clipToFrame(mx1, my1, mx2, my2)) {
        screen.line(pixel(mx1), pixel(my1), pixel(mx2), pixel(my2));
    }
    screen.setLineStyle(LineStyle::Solid);

    // The curve, clipped to the frame.
    for (std::size_t i = 1; i < picture.curve.size(); ++i) {
        double x1 = frame.xOf(picture.curve[i - 1].value);
        double y1 = frame.yOf(picture.curve[i - 1].probability);
        double x2 = frame.xOf(picture.curve[i].value);
        double y2 = frame.yOf(picture.curve[i].probability);
        if (clipToFrame(x1, y1, x2, y2)) {
            screen.line(pixel(x1), pixel(y1), pixel(x2), pixel(y2));
        }
    }

    // The reported fractiles on it, inside the frame.
    for (int i = 0; i < 7; ++i) {
        const double x = frame.xOf(picture.aggregate.fractiles[i].toDouble());
        if (x >= CurveFrame::Left && x <= CurveFrame::Right) {
            markFractile(screen, x, frame.yOf(FractileNotExceeding[i]), FractileNames[i], i == 0);
        }
    }

    // The legend: the seven fractiles and the mean with their values, two a line.
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    for (int i = 0; i < 8; ++i) {
        const std::string name = i < 7 ? FractileNames[i] : "Mean";
        const Real value = i < 7 ? picture.aggregate.fractiles[i] : picture.aggregate.mean;
        const std::string entry =
            name + std::string(5 - name.size(), ' ') + formatNumber(value, LegendValueWidth);
        screen.textAt((i % 2) * LegendColumnWidth, LegendTop + (i / 2) * 8, entry);
    }
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
    screen.textAt(60, PromptBottom, "Any key to continue ...");
}

}  // namespace kavren
