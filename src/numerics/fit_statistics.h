// The figures that compare fits of different orders to the same points.
#pragma once

#include <optional>

#include "numerics/exact_fit.h"

namespace kurvato {

// Of the exact least-squares solution (n points, k = NumTerms coefficients),
// in the data's units:
//   RSS                residual sum of squares
//   residualSD         s = sqrt(RSS / (n - k))
//   rSquared           1 - RSS / TSS, TSS the sum of squares about the mean
//   adjustedRSquared   1 - (RSS / (n - k)) / (TSS / (n - 1))
//   AICc               n ln(2 pi RSS / n) + n + 2p + 2p (p + 1) / (n - p - 1)
//   BIC                n ln(2 pi RSS / n) + n + p ln n
// with p = k + 1 (the coefficients and the residual variance), so AICc and
// BIC are those of the Gaussian likelihood as statistics packages state them.
// RSS, R^2, adjusted R^2 and the operand of the square root are exact
// rationals rounded once to double; the square root and logarithms are double.
// A figure without a value is none: s and adjusted R^2 without a degree of
// freedom, R^2 when all F(x) are equal, AICc when n - p - 1 <= 0, AICc and
// BIC when RSS = 0 (the logarithm has no value; see exactFit).
struct FitStatistics {
  double RSS = 0;
  bool exactFit = false;  // RSS = 0: the points lie on a polynomial of this order
  std::optional<double> residualSD;
  std::optional<double> rSquared;
  std::optional<double> adjustedRSquared;
  std::optional<double> AICc;
  std::optional<double> BIC;
};

// fit.solved must hold.
FitStatistics StatisticsOf(const ExactFit& fit);

}  // namespace kurvato
