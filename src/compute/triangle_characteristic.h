#pragma once

#include <complex>

namespace kavren {

// A triangular distribution moved to start at 0: its width (maximum - minimum, above 0)
// and where its mode lies, as a fraction of the width (0 the mode at the minimum, 1 at
// the maximum).
struct TriangleSpread {
    double width = 0;
    double modeFraction = 0;
};

// The variance of the triangle.
double spreadVariance(const TriangleSpread& spread);

// The characteristic function E[exp(i s U)] of the triangle on [0, 1] with its mode at
// `modeFraction`, written as the mixture of its two sides so that it keeps full relative
// precision for small s (no difference of nearly equal terms).
std::complex<double> unitTriangleCharacteristic(double s, double modeFraction);

// Multiplies c[k] (real parts `re`, imaginary parts `im`) by E[exp(i k step U)] for k = 1
// to count (index 0 is left alone): a row of the characteristic function at once, the
// cosines and sines turned on by one step at a time and taken afresh every 16 steps so that
// rounding does not build up.
// `lanes` says how many terms are computed at once: as many as the processor allows (four
// with AVX2), or two on any processor; the bits are the same either way.
enum class RowLanes { AsTheProcessorAllows, Two };
void multiplyByCharacteristicRow(double step, double modeFraction, int count, double* re,
                                 double* im, RowLanes lanes = RowLanes::AsTheProcessorAllows);
// How many terms a row takes at once with `lanes` on this processor: 4 or 2.
int termsAtOnce(RowLanes lanes);

// An upper bound of |E[exp(i s U)]| over every s' >= s for that triangle (so it never
// grows with s), for s >= 0. It is below 1 for every s > 0 and falls as 1/s^2 (1/s with
// the mode at an end) for large s.
double unitTriangleCharacteristicBound(double s, double modeFraction);

// A bound f at s that holds beyond it as f * s / s': |E[exp(i s' U)]| <= f * s / s' for
// every s' >= s (so the bound falls at least as 1/s' from there on); 1 where none is known.
double unitTriangleFarBound(double s, double modeFraction);

}  // namespace kavren
