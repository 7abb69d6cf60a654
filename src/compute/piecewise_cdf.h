#pragma once

#include <array>
#include <functional>
#include <vector>

namespace kavren {

// A distribution function held as pieces, each a Chebyshev series of degree at most
// Degree on [lo, hi]: 0 before the first piece, 1 after the last.
class PiecewiseCdf {
  public:
    static constexpr int Degree = 16;

    struct Piece {
        double lo = 0;
        double hi = 0;
        std::array<double, Degree + 1> coefficients{};
        double integral = 0;     // of F over [lo, hi]
        double firstMoment = 0;  // of (y - lo) F(y) over [lo, hi]
    };

    // `cdf` fitted between each two neighbouring `kinks` (the first and the last are the
    // ends of the support; between them the points where the function may be less smooth;
    // points closer than a 1e-14th of the support are taken as one), each piece halved
    // until the tail of its series is below `tolerance`.
    static PiecewiseCdf fit(const std::function<double(double)>& cdf, std::vector<double> kinks,
                            double tolerance);

    double lower() const { return kinks_.front(); }
    double upper() const { return kinks_.back(); }
    const std::vector<Piece>& pieces() const { return pieces_; }
    const std::vector<double>& kinks() const { return kinks_; }

    // F(y), 0 before the support and 1 after it.
    double cdf(double y) const;

    // The smallest y with F(y) >= q, to the precision of a double: lower() for q <= 0,
    // upper() for q >= 1.
    double quantile(double q) const;

    // The integral of (weight + slope (y - from)) F(y) over [from, to], within piece `index`.
    double weightedIntegral(int index, double from, double to, double weight, double slope) const;

    // The index of the piece that holds y (the first or the last outside the support).
    int pieceAt(double y) const;

  private:
    std::vector<double> kinks_;
    std::vector<Piece> pieces_;
    std::vector<double> ends_;  // F at each piece's hi, never falling from one to the next
};

}  // namespace kavren
