#include "compute/triangle_characteristic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
// glibc's header answers in C's _Bool, which C++ takes as bool through <stdbool.h> with GCC
// but not with clang in strict ISO mode: spelled so while the header is read.
#define _Bool bool  // NOLINT(bugprone-reserved-identifier)
#include <sys/platform/x86.h>
#undef _Bool
#endif

#include "compute/ramp_bound_table.h"

namespace kavren {

double spreadVariance(const TriangleSpread& spread) {
    const double m = spread.modeFraction, w = spread.width;
    return w * w * (1 - m + m * m) / 18;
}

namespace {

// One side of the triangle is a ramp: density 2(1 - v) on [0, 1], whose characteristic
// function at x is 2 (A + iB) with A = (1 - cos x) / x^2 and B = (x - sin x) / x^2.
// Below |x| = 0.5 both come from their series, which keep full relative precision where
// the closed forms would subtract nearly equal numbers.
//
// The formulas are written once for a number type T: a double, or two or four doubles (the
// lanes of a vector register) for as many terms of a row at once. Each lane takes the very
// operations a double takes, in the same order, so a row's terms have the same bits either
// way. Every step is inlined into the row's two forms, the one for any processor and the one
// for processors with AVX2 (four lanes; no fused multiply-add, which would round once where
// the others round twice).
using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));
using DoubleQuad = double __attribute__((vector_size(4 * sizeof(double))));
#define KAVREN_INLINE [[gnu::always_inline]] inline
// Nothing with four lanes is ever called (all is inlined), so the calling convention that
// the compilers warn about never comes into play (templates are instantiated at the end of the
// file: the warning stays off to there).
#pragma GCC diagnostic ignored "-Wpsabi"

template <typename T>
struct RampTransform {
    T a;
    T b;
};

template <typename T>
KAVREN_INLINE RampTransform<T> rampSeries(const T& x) {
    const T y = x * x;
    // 1/(2k+2)! and 1/(2k+3)! for k = 7 down to 0: terms below 1e-18 of the result.
    T sumA = 1.0 / 20922789888000.0 + T{};     // 1/16!
    sumA = sumA * -y + 1.0 / 87178291200.0;    // 1/14!
    sumA = sumA * -y + 1.0 / 479001600.0;      // 1/12!
    sumA = sumA * -y + 1.0 / 3628800.0;        // 1/10!
    sumA = sumA * -y + 1.0 / 40320.0;          // 1/8!
    sumA = sumA * -y + 1.0 / 720.0;            // 1/6!
    sumA = sumA * -y + 1.0 / 24.0;             // 1/4!
    sumA = sumA * -y + 1.0 / 2.0;              // 1/2!
    T sumB = 1.0 / 355687428096000.0 + T{};    // 1/17!
    sumB = sumB * -y + 1.0 / 1307674368000.0;  // 1/15!
    sumB = sumB * -y + 1.0 / 6227020800.0;     // 1/13!
    sumB = sumB * -y + 1.0 / 39916800.0;       // 1/11!
    sumB = sumB * -y + 1.0 / 362880.0;         // 1/9!
    sumB = sumB * -y + 1.0 / 5040.0;           // 1/7!
    sumB = sumB * -y + 1.0 / 120.0;            // 1/5!
    sumB = sumB * -y + 1.0 / 6.0;              // 1/3!
    return {sumA, sumB * x};
}

template <typename T>
KAVREN_INLINE RampTransform<T> rampClosedForm(const T& x, const T& cosine, const T& sine) {
    const T y = x * x;
    return {(1.0 - cosine) / y, (x - sine) / y};
}

constexpr double SeriesBelow = 0.5;

KAVREN_INLINE RampTransform<double> rampTransform(double x, double cosine, double sine) {
    return std::abs(x) < SeriesBelow ? rampSeries(x) : rampClosedForm(x, cosine, sine);
}

// Which form a side's terms take over a block: the series, the closed form, or each term
// the one its own x asks for (where the block holds the change from one to the other).
enum class RampForm { Series, Closed, EachTerm };

template <RampForm Form, typename T>
KAVREN_INLINE RampTransform<T> rampTransformIn(const T& x, const T& cosine, const T& sine) {
    if constexpr (Form == RampForm::Series) {
        return rampSeries(x);
    } else if constexpr (Form == RampForm::Closed) {
        return rampClosedForm(x, cosine, sine);
    } else if constexpr (std::is_same_v<T, double>) {
        return rampTransform(x, cosine, sine);
    } else {
        RampTransform<T> lanes{};
        for (std::size_t lane = 0; lane < sizeof(T) / sizeof(double); ++lane) {
            const RampTransform<double> one = rampTransform(x[lane], cosine[lane], sine[lane]);
            lanes.a[lane] = one.a;
            lanes.b[lane] = one.b;
        }
        return lanes;
    }
}

// U is the mode m plus, with probability m, minus m times a ramp, and with probability
// 1 - m, plus (1 - m) times a ramp: E[exp(isU)] = 2 exp(i x1) (m conj(R(x1)) +
// (1 - m) R(x2)) with R = A + iB of the ramp, x1 = s m, x2 = s (1 - m).
template <typename T>
struct ComplexOf {
    T re;
    T im;
};

template <RampForm Form1 = RampForm::EachTerm, RampForm Form2 = RampForm::EachTerm, typename T>
KAVREN_INLINE ComplexOf<T> fromSides(const T& x1, const T& cos1, const T& sin1, const T& x2,
                                     const T& cos2, const T& sin2, double m) {
    const RampTransform<T> r1 = rampTransformIn<Form1>(x1, cos1, sin1);
    const RampTransform<T> r2 = rampTransformIn<Form2>(x2, cos2, sin2);
    const double rest = 1 - m;
    const T re = m * r1.a + rest * r2.a;
    const T im = rest * r2.b - m * r1.b;
    return {2.0 * (cos1 * re - sin1 * im), 2.0 * (cos1 * im + sin1 * re)};
}

// c (its real and imaginary parts) times f, in place.
template <typename T>
KAVREN_INLINE void multiplyInPlace(T& re, T& im, const ComplexOf<T>& f) {
    const T r = re * f.re - im * f.im;
    im = re * f.im + im * f.re;
    re = r;
}

// One side's row over a block of terms: x = k times the side's step, and its cosine and sine.
constexpr int TurnsBetweenRefreshes = 16;
struct SideBlock {
    double x[TurnsBetweenRefreshes];
    double cosine[TurnsBetweenRefreshes];
    double sine[TurnsBetweenRefreshes];
};

template <typename T>
KAVREN_INLINE T lanesAt(const double* values) {
    T lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

// c[0 .. n) times the characteristic function at the block's terms: as many at a time as T
// has lanes, the rest one by one.
template <typename T, RampForm Form1, RampForm Form2>
KAVREN_INLINE void multiplyBlockIn(const SideBlock& side1, const SideBlock& side2, double m, int n,
                                   double* re, double* im) {
    constexpr int Lanes = sizeof(T) / sizeof(double);
    int i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        const ComplexOf<T> f = fromSides<Form1, Form2>(
            lanesAt<T>(side1.x + i), lanesAt<T>(side1.cosine + i), lanesAt<T>(side1.sine + i),
            lanesAt<T>(side2.x + i), lanesAt<T>(side2.cosine + i), lanesAt<T>(side2.sine + i), m);
        T cRe = lanesAt<T>(re + i), cIm = lanesAt<T>(im + i);
        multiplyInPlace(cRe, cIm, f);
        std::memcpy(re + i, &cRe, sizeof cRe);
        std::memcpy(im + i, &cIm, sizeof cIm);
    }
    for (; i < n; ++i) {
        const ComplexOf<double> f =
            fromSides<Form1, Form2>(side1.x[i], side1.cosine[i], side1.sine[i], side2.x[i],
                                    side2.cosine[i], side2.sine[i], m);
        multiplyInPlace(re[i], im[i], f);
    }
}

// The form of a side over a block of n terms: |x| grows with k, so its first and last say.
KAVREN_INLINE RampForm formOver(const SideBlock& side, int n) {
    if (std::abs(side.x[n - 1]) < SeriesBelow) {
        return RampForm::Series;
    }
    return std::abs(side.x[0]) < SeriesBelow ? RampForm::EachTerm : RampForm::Closed;
}

template <typename T, RampForm Form1>
KAVREN_INLINE void multiplyBlockWith(RampForm form2, const SideBlock& side1, const SideBlock& side2,
                                     double m, int n, double* re, double* im) {
    switch (form2) {
        case RampForm::Series:
            return multiplyBlockIn<T, Form1, RampForm::Series>(side1, side2, m, n, re, im);
        case RampForm::Closed:
            return multiplyBlockIn<T, Form1, RampForm::Closed>(side1, side2, m, n, re, im);
        case RampForm::EachTerm:
            return multiplyBlockIn<T, Form1, RampForm::EachTerm>(side1, side2, m, n, re, im);
    }
}

template <typename T>
KAVREN_INLINE void multiplyBlockAs(const SideBlock& side1, const SideBlock& side2, double m, int n,
                                   double* re, double* im) {
    const RampForm form2 = formOver(side2, n);
    switch (formOver(side1, n)) {
        case RampForm::Series:
            return multiplyBlockWith<T, RampForm::Series>(form2, side1, side2, m, n, re, im);
        case RampForm::Closed:
            return multiplyBlockWith<T, RampForm::Closed>(form2, side1, side2, m, n, re, im);
        case RampForm::EachTerm:
            return multiplyBlockWith<T, RampForm::EachTerm>(form2, side1, side2, m, n, re, im);
    }
}

void multiplyBlock(const SideBlock& side1, const SideBlock& side2, double m, int n, double* re,
                   double* im) {
    multiplyBlockAs<DoublePair>(side1, side2, m, n, re, im);
}

using BlockMultiplication = void (*)(const SideBlock&, const SideBlock&, double, int, double*,
                                     double*);

// Four lanes where the processor has AVX2, which only x86 processors can have.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void multiplyBlockWithAvx2(const SideBlock& side1,
                                                           const SideBlock& side2, double m, int n,
                                                           double* re, double* im) {
    multiplyBlockAs<DoubleQuad>(side1, side2, m, n, re, im);
}

// What the dynamic loader found of the processor (and of the system's support for its
// registers) at start-up, read where it is asked: no look of the program's own at every start.
bool processorHasAvx2() {
    return CPU_FEATURE_ACTIVE(AVX2);
}

BlockMultiplication blockMultiplicationFor(RowLanes lanes) {
    return lanes == RowLanes::AsTheProcessorAllows && processorHasAvx2() ? multiplyBlockWithAvx2
                                                                         : multiplyBlock;
}
#else
BlockMultiplication blockMultiplicationFor(RowLanes /*lanes*/) {
    return multiplyBlock;
}
#endif

#undef KAVREN_INLINE

}  // namespace

int termsAtOnce([[maybe_unused]] RowLanes lanes) {
#if defined(__x86_64__) || defined(__i386__)
    if (blockMultiplicationFor(lanes) == multiplyBlockWithAvx2) {
        return 4;
    }
#endif
    return 2;
}

std::complex<double> unitTriangleCharacteristic(double s, double modeFraction) {
    const double x1 = s * modeFraction, x2 = s * (1 - modeFraction);
    const ComplexOf<double> f =
        fromSides(x1, std::cos(x1), std::sin(x1), x2, std::cos(x2), std::sin(x2), modeFraction);
    return {f.re, f.im};
}

void multiplyByCharacteristicRow(double step, double modeFraction, int count, double* re,
                                 double* im, RowLanes lanes) {
    const double m = modeFraction;
    const double step1 = step * m, step2 = step * (1 - m);
    const double cosStep1 = std::cos(step1), sinStep1 = std::sin(step1);
    const double cosStep2 = std::cos(step2), sinStep2 = std::sin(step2);
    // Both sides turned at once, one in each lane.
    const DoublePair steps = {step1, step2};
    const DoublePair cosStep = {cosStep1, cosStep2}, sinStep = {sinStep1, sinStep2};
    DoublePair cosine = {1, 1}, sine = {0, 0};
    const BlockMultiplication multiplyBlockOf = blockMultiplicationFor(lanes);
    // The cosines and sines one term after another (each from the one before), a block up
    // to the next refresh at a time; then the block's terms, which depend on nothing else.
    for (int first = 1; first <= count;) {
        const int last =
            std::min(count, (first / TurnsBetweenRefreshes + 1) * TurnsBetweenRefreshes - 1);
        SideBlock side1, side2;
        for (int k = first; k <= last; ++k) {
            const DoublePair x = static_cast<double>(k) * steps;
            if (k % TurnsBetweenRefreshes == 0) {
                cosine = DoublePair{std::cos(x[0]), std::cos(x[1])};
                sine = DoublePair{std::sin(x[0]), std::sin(x[1])};
            } else {
                const DoublePair turned = cosine * cosStep - sine * sinStep;
                sine = sine * cosStep + cosine * sinStep;
                cosine = turned;
            }
            const int i = k - first;
            side1.x[i] = x[0];
            side1.cosine[i] = cosine[0];
            side1.sine[i] = sine[0];
            side2.x[i] = x[1];
            side2.cosine[i] = cosine[1];
            side2.sine[i] = sine[1];
        }
        multiplyBlockOf(side1, side2, m, last - first + 1, re + first, im + first);
        first = last + 1;
    }
}

namespace {

// |2 (A + iB)| of the ramp, bounded from above by a function that never grows: the table's
// steps on [0, 16) and 2 (x + 2) / x^2 beyond (|1 + ix - exp(ix)| <= x + 2).
constexpr double TableEnd = RampBoundTableEnd;

double rampTail(double x) {
    return 2 * (x + 2) / (x * x);
}

double rampBound(double x) {
    if (x >= TableEnd) {
        return rampTail(x);
    }
    return RampBoundTable[static_cast<std::size_t>(x * RampBoundStepsPerUnit)];
}

// The bound from the two sides: |cf| <= m |ramp cf(s m)| + (1 - m) |ramp cf(s (1 - m))|.
double sidesBound(double s, double m) {
    return m * rampBound(s * m) + (1 - m) * rampBound(s * (1 - m));
}

// For a mode inside: |cf(s)| = 2 |(1 - m) - exp(ism) + m exp(is)| / (m (1 - m) s^2).
double squareBound(double s, double m) {
    if (m <= 0 || m >= 1) {
        return std::numeric_limits<double>::infinity();
    }
    return 4 / (m * (1 - m) * s * s);
}

double largeBound(double s, double m) {
    return std::min(sidesBound(s, m), squareBound(s, m));
}

}  // namespace

double unitTriangleCharacteristicBound(double s, double modeFraction) {
    const double m = modeFraction;
    const double peak = std::sqrt(6.0);
    if (s > peak) {
        return std::min(1.0, largeBound(s, m));
    }
    // From the variance v s^2 of the triangle (support of width 1), as for the ramp; it
    // falls up to sqrt(6), after which only the bounds for large s hold, so the result is
    // kept at least at their value there.
    const double v = (1 - m + m * m) / 18;
    const double fromVariance = std::sqrt(std::max(0.0, 1 - v * s * s * (1 - s * s / 12)));
    const double small = std::min(fromVariance, largeBound(s, m));
    return std::min(1.0, std::max(small, largeBound(peak, m)));
}

double unitTriangleFarBound(double s, double modeFraction) {
    const double m = modeFraction;
    double bound = squareBound(s, m);
    if (std::min(s * m, s * (1 - m)) >= TableEnd || ((m <= 0 || m >= 1) && s >= TableEnd)) {
        // Each side in the tail 2 (x + 2) / x^2, whose x-fold never grows.
        bound = std::min(bound, sidesBound(s, m));
    }
    return std::min(1.0, bound);
}

}  // namespace kavren
