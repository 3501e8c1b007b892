// How uncertain a value read off the fit is: the half-widths of the
// confidence band of the fitted curve and of the prediction band of a new
// observation at an X.
#pragma once

#include <optional>

#include "core/real.h"
#include "numerics/exact_fit.h"

namespace kurvato {

struct BandHalfWidths {
  double confidence;  // of the fitted value at X
  double prediction;  // of one new observation at X
};

// At level (0 < level < 1; 0.95 for 95 %), with s^2 = SSR / (N - NumTerms)
// the residual variance and h = Leverage(X) of the exact least-squares
// solution, and t the central Student t quantile for N - NumTerms degrees of
// freedom:
//   confidence = t sqrt(s^2 h),  prediction = t sqrt(s^2 (1 + h)),
// in the data's units. s^2 h and s^2 (1 + h) are exact rationals rounded once
// to double; the square root and the product with t are double. None when
// the exact fit has no solution or leaves no degree of freedom (N = NumTerms),
// or when a width lies beyond the range of double.
std::optional<BandHalfWidths> BandsAt(const ExactFit& fit, Real X, double level);

}  // namespace kurvato
