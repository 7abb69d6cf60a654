#pragma once

#include <vector>

#include "compute/run_summary.h"

namespace kavren {

// One component as the curve of the total needs it: its triangle and its standard
// deviation, all as plain doubles (the computation's reals convert to them exactly).
struct TrianglePart {
    double minimum = 0;
    double mode = 0;
    double maximum = 0;
    double standardDeviation = 0;
};

// The components of a computed run as the curve and the total's distribution take them.
std::vector<TrianglePart> trianglePartsOf(const EstimateTable& table);

// The value of a triangular distribution that is not exceeded with probability q (0 to 1,
// clamped): the minimum at 0, the maximum at 1, the mode at (mode - min) / (max - min).
// Values out of order give the same formulas' results, never a fault.
double triangleQuantile(const TrianglePart& part, double q);

// The standard normal deviate z with P(Z <= z) = q, for 0 < q < 1 (accurate to about
// 1e-15); minus or plus infinity at 0 and 1.
double standardNormalQuantile(double q);

// A point of the total's S-curve: the probability of not exceeding `value`.
struct CurvePoint {
    double probability = 0;
    double value = 0;
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// The total's model at probability q of not exceeding: dependency times the sum of the
// parts' values not exceeded with probability q, plus (1 - dependency) times the normal
// approximation (the sum of the means + z_q times the independent standard deviation).
// The same blend the report's fractiles come from.
double totalValueAt(const std::vector<TrianglePart>& parts, double dependency, double meanSum,
                    double independentSd, double q);

// The S-curve from q = 1 % to 99 % in steps of `step` (a fraction of 1, dividing 0.98 into
// whole steps), starting at (0, the sum of the minima) and ending at (1, the sum of the
// maxima).
std::vector<CurvePoint> totalCurve(const std::vector<TrianglePart>& parts, double dependency,
                                   double meanSum, double independentSd, double step = 0.005);

}  // namespace kavren
