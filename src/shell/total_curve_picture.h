#pragma once

#include <array>
#include <string>
#include <vector>

#include "compute/aggregate_estimates.h"
#include "compute/total_curve.h"
#include "graphics/graphics_screen.h"

namespace kavren {

// What the picture of the total shows: the model's curve, the report's fractiles and mean
// to mark on it, and the caption's texts (the program's code page 437 text).
struct TotalPicture {
    std::string projectName;
    std::string assessmentName;
    std::string units;
    std::vector<CurvePoint> curve;  // from (0, the sum of the minima) to (1, the maxima's)
    AggregateEstimate aggregate;
};

// The plot's frame on the 320 x 200 screen: values across from the sum of the minima (at
// Left) to the sum of the maxima (at Right); the probability of not exceeding up, 0 at
// Bottom and 1 at Top.
struct CurveFrame {
    static constexpr int Left = 40;
    static constexpr int Right = 311;
    static constexpr int Top = 20;
    static constexpr int Bottom = 144;
    double low = 0;
    double high = 0;

    // The pixel column of a value (the centre when the sums are equal) and the row of a
    // probability, as reals so that lines can be clipped before they are rounded.
    double xOf(double value) const;
    double yOf(double probability) const;
};

// The names of the seven fractiles in the report's order, and the probability of not
// exceeding each (F95, exceeded with probability 95 %, sits at 5 %).
inline constexpr std::array<const char*, 7> FractileNames = {"F100", "F95", "F75", "F50",
                                                             "F25",  "F5",  "F0"};
inline constexpr std::array<double, 7> FractileNotExceeding = {0, 0.05, 0.25, 0.5, 0.75, 0.95, 1};

// Draws the S-curve on the open graphics screen: the caption (project; assessment and
// units), the axes with 0 %, 50 % and 100 %, the two sums under the axis, the curve
// clipped to the frame, the seven fractiles marked with their names, the mean as a dashed
// line, a legend of the marked values and the prompt.
void drawTotalCurve(GraphicsScreen& screen, const TotalPicture& picture);

// The frame that drawTotalCurve uses for the picture.
CurveFrame curveFrameOf(const TotalPicture& picture);

// The segment from (x1, y1) to (x2, y2) cut to the frame's rectangle; false when nothing of
// it is inside.
bool clipToFrame(double& x1, double& y1, double& x2, double& y2);

}  // namespace kavren
