#pragma once

// Components for the tests of the total's distribution, as the computation hands them on.

#include <cmath>
#include <initializer_list>
#include <vector>

#include "compute/total_curve.h"

namespace kavren {

struct Triple {
    double minimum, mode, maximum;
};

inline TrianglePart partOf(const Triple& t) {
    const double a = t.minimum, c = t.mode, b = t.maximum;
    return {a, c, b, std::sqrt((a * a + b * b + c * c - a * b - a * c - b * c) / 18)};
}

inline std::vector<TrianglePart> parts(std::initializer_list<Triple> triples) {
    std::vector<TrianglePart> result;
    for (const Triple& t : triples) {
        result.push_back(partOf(t));
    }
    return result;
}

inline std::vector<TrianglePart> repeated(const Triple& triple, int count) {
    return std::vector<TrianglePart>(count, partOf(triple));
}

inline std::vector<TrianglePart> concat(std::vector<TrianglePart> a,
                                        const std::vector<TrianglePart>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline double sumOf(const std::vector<TrianglePart>& parts, double TrianglePart::*field) {
    long double sum = 0;
    for (const TrianglePart& part : parts) {
        sum += part.*field;
    }
    return static_cast<double>(sum);
}

// Uncertain components with varied, typed-looking values (those of the benchmarks).
inline std::vector<TrianglePart> typedLookingParts(int count) {
    std::vector<TrianglePart> result;
    for (int i = 1; i <= count; ++i) {
        const double minimum = i % 17;
        result.push_back(
            partOf({minimum + 0.25, minimum + 3 + i % 5 + 0.5, minimum + 20 + i % 11}));
    }
    return result;
}

// The mode inside, at the minimum and at the maximum in turn, widths from 1 to 49, values
// below and above 0, and every tenth a point value.
inline std::vector<TrianglePart> everyShapeParts(int count) {
    std::vector<TrianglePart> result;
    for (int i = 0; i < count; ++i) {
        const double minimum = i % 13 - 20.5, width = 1 + (i * 7) % 49;
        if (i % 10 == 9) {
            result.push_back(partOf({minimum, minimum, minimum}));
            continue;
        }
        const double mode = i % 3 == 0   ? minimum + width * (0.1 + (i % 7) / 10.0)
                            : i % 3 == 1 ? minimum
                                         : minimum + width;
        result.push_back(partOf({minimum, mode, minimum + width}));
    }
    return result;
}

// Widths of about 1e6 and 1e-6 in turn.
inline std::vector<TrianglePart> alternatingWidthParts(int count) {
    std::vector<TrianglePart> result;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            const double minimum = (i % 7) * 1e6;
            result.push_back(partOf({minimum, minimum + (i % 5) * 2e5, minimum + 1e6}));
        } else {
            const double minimum = i % 5;
            result.push_back(partOf({minimum, minimum + 5e-7, minimum + 1e-6}));
        }
    }
    return result;
}

// The smallest x in [lo, hi] with cdf(x) >= q, by halving to the double's precision.
template <typename Cdf>
double quantileByHalving(const Cdf& cdf, double q, double lo, double hi) {
    for (int i = 0; i < 2000; ++i) {
        const double middle = lo + (hi - lo) / 2;
        if (!(middle > lo && middle < hi)) {
            break;
        }
        (cdf(middle) >= q ? hi : lo) = middle;
    }
    return hi;
}

}  // namespace kavren
