#pragma once

#include <string>
#include <vector>

#include "compute/aggregate_estimates.h"
#include "compute/exact_total.h"
#include "compute/total_curve.h"
#include "graphics/graphics_screen.h"
#include "number/real.h"
#include "shell/curve_layout.h"

namespace kavren {

// What the picture of the total shows: the model's curve, the report's fractiles and mean
// to mark on it, and the caption's texts (the program's code page 437 text).
struct TotalPicture {
    std::string projectName;
    std::string assessmentName;
    std::string units;
    Real fileDependency;  // the degree of dependency as the data file gives it
    Real dependency;      // the one the total was computed with (1 for one uncertain part)
    // The approximation, the computation's own blend with a normal independent part: from
    // (0, the sum of the minima) to (1, the maxima's).
    std::vector<CurvePoint> curve;
    std::vector<CurvePoint> exactCurve;  // the exact total at the same probabilities
    AggregateEstimate aggregate;         // the report's total
    Fractiles exactFractiles{};          // the exact total's, marked on its curve
    CurveDifference difference;          // the largest of the approximation's from it
};

// The frame of the S-curve on the 320 x 200 graphics screen, from the sum of the minima to
// the sum of the maxima.
inline constexpr int ScreenFrameLeft = 40;
inline constexpr int ScreenFrameRight = 311;
inline constexpr int ScreenFrameTop = 36;
inline constexpr int ScreenFrameBottom = 124;
CurveFrame screenFrameOf(const TotalPicture& picture);

// The caption's line on the degree of dependency used and the S.D., short or in words: "d =
// 0.500, S.D. 235.407"; where one uncertain component made the computation use 1, the
// file's value too; a degree beyond 0 to 1 is said to extrapolate.
std::string dependencyCaption(const TotalPicture& picture, bool inWords);

// The line on the largest difference of the approximation from the exact total, short (at
// most 40 characters: "Max gap -21.952 (-4.0% S.D.) at 90%") or in words, with the
// units; where the curves are one, that they are.
std::string differenceCaption(const TotalPicture& picture, bool inWords);

// What tells the two curves apart on the graphics screen, in its last lines but one.
inline constexpr const char* ScreenCurveKey = "Exact total solid, normal approx. dotted";

// Draws the S-curve on the open graphics screen: the caption (project; assessment and
// units; the degree of dependency used and the S.D.), the axes with their titles, the
// probabilities 0, 10, 25, 50, 75, 90 and 100 % with a dotted grid, round values under the
// value axis, the exact curve solid and the approximation dotted, clipped to the frame, the
// exact total's seven fractiles marked on its curve with their names (an arrow at the edge
// for one beyond the frame), the mean as a dashed line with its name, a legend of the exact
// values with the report's digits, the key of the curves, the largest difference and the
// prompt. No two texts overlap.
void drawTotalCurve(GraphicsScreen& screen, const TotalPicture& picture);

}  // namespace kavren
