#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "compute/run_summary.h"
#include "compute/total_curve.h"
#include "shell/label_placement.h"
#include "shell/picture_geometry.h"

namespace kavren {

// The frame of an S-curve in a picture's own units: the total's value across, from `low` at
// `left` to `high` at `right`; the probability of not exceeding up, 0 at `bottom` and 1 at
// `top`.
struct CurveFrame {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double low = 0;
    double high = 0;

    // The column of a value (the middle when the ends are equal) and the row of a
    // probability, unrounded so that lines can be clipped first.
    double xOf(double value) const;
    double yOf(double probability) const;
    PicturePoint at(double value, double probability) const {
        return {xOf(value), yOf(probability)};
    }
    Box box() const { return {left, top, right, bottom}; }
    // All the sums equal: the total is one value.
    bool pointValue() const { return !(high > low); }
};

// The probabilities that the grid marks, and those that the probability axis names.
inline constexpr std::array<double, 5> GridProbabilities = {0.1, 0.25, 0.5, 0.75, 0.9};
inline constexpr std::array<double, 7> AxisProbabilities = {0, 0.1, 0.25, 0.5, 0.75, 0.9, 1};

// The text of a probability on the axis: "0%", "25%", "100%".
std::string percentText(double probability);

// Where a fractile's mark stands: on the curve, or, for a value beyond the frame's ends
// (normal fractiles beyond the sums), at the edge it lies beyond, as an arrow pointing out.
enum class MarkPlace { Inside, BeyondLeft, BeyondRight };

struct CurveMark {
    std::string name;
    PicturePoint at;  // on the edge for a mark beyond the frame
    MarkPlace place = MarkPlace::Inside;
};

// The seven fractiles as marks in the frame.
std::vector<CurveMark> fractileMarks(const Fractiles& fractiles, const CurveFrame& frame);

// The model's curve in the picture's units. A point-value total is one step: along the
// bottom to the value, up, and along the top to the right.
std::vector<PicturePoint> curveLine(const std::vector<CurvePoint>& curve, const CurveFrame& frame);

// The box that a mark covers: its dot or cross of `arm` each way, or its arrow at the edge.
Box markCover(const CurveMark& mark, double arm);

// The points of the arrow of a mark beyond the frame (tip, the two barbs, the end of its
// shaft): it stands inside the frame at the edge and points out of it, four times as long
// as the `arm` of a mark inside.
struct EdgeArrow {
    PicturePoint tip;
    PicturePoint upperBarb;
    PicturePoint lowerBarb;
    PicturePoint shaftEnd;
};
EdgeArrow edgeArrow(const CurveMark& mark, double arm);

// A text of the picture placed beside the point it names: its box, and the point to draw a
// leader line from when it stands away from it.
struct CurveLabel {
    std::string text;
    Box box;
    std::optional<PicturePoint> leaderFrom;
};

// The sizes the labels are placed by: a character's width and a text's height, the gap
// between a label and its point, and the arm of a mark.
struct LabelMetrics {
    double characterWidth = 0;
    double height = 0;
    LabelGap gap;
    double markArm = 0;
};

// The labels of the marks (for a point-value total one label for all, beside its step; the
// names of the arrows at the edges first, inside them) and of the mean line (at `meanTop`,
// the top of it, when it is shown), placed by placeLabels within `area`, clear of what is
// `taken` (the marks' covers and the fixed texts; the labels' boxes are added) and where it
// can be of `lines` (the curves and the mean).
std::vector<CurveLabel> curveLabels(const std::vector<CurveMark>& marks,
                                    std::optional<PicturePoint> meanTop, const CurveFrame& frame,
                                    const LabelMetrics& metrics, const Box& area,
                                    std::vector<Box>& taken,
                                    const std::vector<std::vector<PicturePoint>>& lines);

// The label of a point-value total's step.
inline constexpr const char* PointValueLabel = "F100 to F0, mean";

// The axis titles: "Probability of not exceeding" up, "Total (UNITS)" across ("Total"
// without units).
inline constexpr const char* ProbabilityTitle = "Probability of not exceeding";
std::string valueTitle(const std::string& units);

// A legend entry: the name, and the value with the report's significant digits (its
// seven-character text without the leading blank).
std::string legendValue(Real value);

}  // namespace kavren
