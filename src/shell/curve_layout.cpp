/*
 * Works out the geometry of the S-curve picture without drawing anything. CurveFrame maps values
 * and probabilities to picture coordinates, and the other functions build on it: fractileMarks
 * places the marks and holds those beyond the frame at its edge, edgeArrow and markCover give
 * their shape and extent, and curveLabels finds room for the names around them. All lengths are in
 * the caller's units. A total with a single value is handled separately throughout, since its
 * frame has no width in values.
 */
#include "shell/curve_layout.h"

#include <cmath>

#include "base/blank_trim.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr double ArrowLength = 4;  // times a mark's arm

}  // namespace

double CurveFrame::xOf(double value) const {
    // Also keeps the division by high - low from dividing by zero.
    if (pointValue()) {
        return (left + right) / 2;
    }
    // With left 10, right 110, low 0 and high 50, the value 25 lands at 60. Values outside low to
    // high are not held back: 60 gives 130, which fractileMarks relies on to find marks beyond the
    // frame.
    return left + (value - low) / (high - low) * (right - left);
}

double CurveFrame::yOf(double probability) const {
    // Rows grow downwards, so a higher probability gives a smaller y: with bottom 100 and top 20,
    // 0.25 gives 80.
    return bottom - probability * (bottom - top);
}

std::string percentText(double probability) {
    // Rounds instead of truncating, because a product such as 0.29 * 100 can come out just below
    // 29.
    return std::to_string(std::lround(probability * 100)) + "%";
}

std::vector<CurveMark> fractileMarks(const Fractiles& fractiles, const CurveFrame& frame) {
    std::vector<CurveMark> marks;
    for (int i = 0; i < FractileCount; ++i) {
        CurveMark mark{FractileNames[i],
                       frame.at(fractiles[i].toDouble(), FractileNotExceeding[i])};
        // Only the column is moved to the edge; the row still shows the fractile's probability. A
        // value exactly on an edge counts as Inside. In a point-value frame every mark stands in
        // the middle, so none becomes an arrow.
        if (mark.at.x < frame.left) {
            mark.at.x = frame.left;
            mark.place = MarkPlace::BeyondLeft;
        } else if (mark.at.x > frame.right) {
            mark.at.x = frame.right;
            mark.place = MarkPlace::BeyondRight;
        }
        marks.push_back(mark);
    }
    return marks;
}

std::vector<PicturePoint> curveLine(const std::vector<CurvePoint>& curve, const CurveFrame& frame) {
    // The curve's own points are not used here: xOf would put them all in one column, without the
    // level parts of the step.
    if (frame.pointValue()) {
        const double middle = frame.xOf(frame.low);
        return {{frame.left, frame.bottom},
                {middle, frame.bottom},
                {middle, frame.top},
                {frame.right, frame.top}};
    }
    std::vector<PicturePoint> line;
    line.reserve(curve.size());
    for (const CurvePoint& point : curve) {
        // Far-off values stay far off, within what drawing takes.
        line.push_back(
            {std::clamp(frame.xOf(point.value), -1e6, 1e6), frame.yOf(point.probability)});
    }
    return line;
}

EdgeArrow edgeArrow(const CurveMark& mark, double arm) {
    const double size = ArrowLength * arm;
    // Pointing left at the left edge, right at the right one.
    const double out = mark.place == MarkPlace::BeyondRight ? 1 : -1;
    const PicturePoint tip{mark.at.x, mark.at.y};
    // With arm 3 the arrow is 12 long. At a right edge of 200 the barbs end at 192.8, 4.8 above
    // and below the tip, and the shaft ends at 188.
    const double back = tip.x - out * size * 0.6;
    return {
        tip, {back, tip.y - size * 0.4}, {back, tip.y + size * 0.4}, {tip.x - out * size, tip.y}};
}

Box markCover(const CurveMark& mark, double arm) {
    if (mark.place == MarkPlace::Inside) {
        return markBox(mark.at, arm);
    }
    const EdgeArrow arrow = edgeArrow(mark, arm);
    // The tip is the leftmost point of one arrow and the rightmost of the other, hence min and
    // max. The right and lower sides reach one unit further than the arrow's points.
    return {std::min(arrow.tip.x, arrow.shaftEnd.x), arrow.upperBarb.y,
            std::max(arrow.tip.x, arrow.shaftEnd.x) + 1, arrow.lowerBarb.y + 1};
}

std::vector<CurveLabel> curveLabels(const std::vector<CurveMark>& marks,
                                    std::optional<PicturePoint> meanTop, const CurveFrame& frame,
                                    const LabelMetrics& metrics, const Box& area,
                                    std::vector<Box>& taken,
                                    const std::vector<std::vector<PicturePoint>>& lines) {
    // texts, requests and points run in parallel: entry i of each belongs to the same label, and
    // the results of placeLabels are matched to them by the same index. Add entries only through
    // `request`, which fills all three.
    std::vector<std::string> texts;
    std::vector<LabelRequest> requests;
    std::vector<PicturePoint> points;  // what each label names, for its leader line
    const auto request = [&](const std::string& text, PicturePoint at, PicturePoint point,
                             LabelRequest::Side side) {
        texts.push_back(text);
        // The width counts bytes, one character each, so it fits only label texts in a single-byte
        // form such as ASCII.
        requests.push_back(
            {at, static_cast<double>(text.size()) * metrics.characterWidth, metrics.height, side});
        points.push_back(point);
    };
    if (frame.pointValue()) {
        const PicturePoint middle = frame.at(frame.low, 0.5);
        request(PointValueLabel, middle, middle, LabelRequest::Side::Any);
    } else {
        // The arrows at the edges first: their names have one side to go to, inside.
        for (const CurveMark& mark : marks) {
            if (mark.place != MarkPlace::Inside) {
                const EdgeArrow arrow = edgeArrow(mark, metrics.markArm);
                // The label is tied to the inner end of the shaft, not the tip, and goes further
                // inwards: to the right of an arrow at the left edge, to the left of one at the
                // right edge.
                request(mark.name, arrow.shaftEnd, arrow.shaftEnd,
                        mark.place == MarkPlace::BeyondLeft ? LabelRequest::Side::Right
                                                            : LabelRequest::Side::Left);
            }
        }
        for (const CurveMark& mark : marks) {
            if (mark.place == MarkPlace::Inside) {
                request(mark.name, mark.at, mark.at, LabelRequest::Side::Any);
            }
        }
        if (meanTop) {
            request("Mean", *meanTop, *meanTop, LabelRequest::Side::Any);
        }
    }
    const std::vector<PlacedLabel> placed = placeLabels(requests, area, taken, lines, metrics.gap);
    std::vector<CurveLabel> labels;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        CurveLabel label{texts[i], placed[i].box, std::nullopt};
        // A label that had to be put away from its point gets that point as the start of its
        // leader line; the others leave leaderFrom empty.
        if (placed[i].away) {
            label.leaderFrom = points[i];
        }
        labels.push_back(label);
    }
    return labels;
}

std::string valueTitle(const std::string& units) {
    return units.empty() ? "Total" : "Total (" + units + ")";
}

std::string legendValue(Real value) {
    return std::string(trimBlanks(formatNumber(value, 7)));
}

}  // namespace kavren
