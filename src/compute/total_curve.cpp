#include "compute/total_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavren {

std::vector<TrianglePart> trianglePartsOf(const EstimateTable& table) {
    std::vector<TrianglePart> parts;
    parts.reserve(table.size());
    for (const ComponentEstimate& estimate : table) {
        parts.push_back({estimate.minimum.toDouble(), estimate.mode.toDouble(),
                         estimate.maximum.toDouble(), estimate.standardDeviation.toDouble()});
    }
    return parts;
}

double triangleQuantile(const TrianglePart& part, double q) {
    const double a = part.minimum, c = part.mode, b = part.maximum;
    q = std::clamp(q, 0.0, 1.0);
    const double span = b - a;
    if (!(span > 0)) {
        return a;  // a point value (or values out of order): the minimum throughout
    }
    const double modeProbability = (c - a) / span;
    if (q <= modeProbability) {
        return a + std::sqrt(q * span * (c - a));
    }
    return b - std::sqrt((1 - q) * span * (b - c));
}

// Rational approximations of the normal quantile in three regions, refined by one step of
// Halley's method against erfc, which brings them to double precision.
double standardNormalQuantile(double q) {
    if (q <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    if (q >= 1) {
        return std::numeric_limits<double>::infinity();
    }
    static constexpr double A[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                   -2.759285104469687e+02, 1.383577518672690e+02,
                                   -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double B[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                   -1.556989798598866e+02, 6.680131188771972e+01,
                                   -1.328068155288572e+01};
    static constexpr double C[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                   -2.400758277161838e+00, -2.549732539343734e+00,
                                   4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double D[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                   2.445134137142996e+00, 3.754408661907416e+00};
    constexpr double Low = 0.02425;
    double z;
    if (q < Low || q > 1 - Low) {
        const double t = std::sqrt(-2 * std::log(q < Low ? q : 1 - q));
        z = (((((C[0] * t + C[1]) * t + C[2]) * t + C[3]) * t + C[4]) * t + C[5]) /
            ((((D[0] * t + D[1]) * t + D[2]) * t + D[3]) * t + 1);
        if (q > 1 - Low) {
            z = -z;
        }
    } else {
        const double u = q - 0.5, r = u * u;
        z = (((((A[0] * r + A[1]) * r + A[2]) * r + A[3]) * r + A[4]) * r + A[5]) * u /
            (((((B[0] * r + B[1]) * r + B[2]) * r + B[3]) * r + B[4]) * r + 1);
    }
    const double e = 0.5 * std::erfc(-z / std::sqrt(2.0)) - q;
    const double g = e * std::sqrt(2 * M_PI) * std::exp(z * z / 2);
    return z - g / (1 + z * g / 2);
}

double totalValueAt(const std::vector<TrianglePart>& parts, double dependency, double meanSum,
                    double independentSd, double q) {
    long double values = 0;
    for (const TrianglePart& part : parts) {
        values += triangleQuantile(part, q);
    }
    const double sum = static_cast<double>(values);
    if (dependency == 1) {
        return sum;
    }
    const double independent = meanSum + standardNormalQuantile(q) * independentSd;
    return dependency * sum + (1 - dependency) * independent;
}

std::vector<CurvePoint> totalCurve(const std::vector<TrianglePart>& parts, double dependency,
                                   double meanSum, double independentSd, double step) {
    std::vector<CurvePoint> curve;
    double minimumSum = 0, maximumSum = 0;
    for (const TrianglePart& part : parts) {
        minimumSum += part.minimum;
        maximumSum += part.maximum;
    }
    curve.push_back({0, minimumSum});
    const int steps = static_cast<int>(std::lround(0.98 / step));
    for (int i = 0; i <= steps; ++i) {
        const double q = 0.01 + 0.98 * i / steps;
        curve.push_back({q, totalValueAt(parts, dependency, meanSum, independentSd, q)});
    }
    curve.push_back({1, maximumSum});
    return curve;
}

}  // namespace kavren
