// The fit's algorithm in plain double, for the benchmarks alone: what the same
// steps cost without the 40-bit rounding. Means, normalisation, powers by
// repeated products, the normal equations summed in increasing i,
// Gauss-Jordan with full pivoting, residuals, correlation, Sigma and the
// coefficient errors, in the order the program takes them.
#pragma once

namespace kurvato {

inline constexpr int kDoubleFitMaxPoints = 300;
inline constexpr int kDoubleFitMaxTerms = 15;

struct DoubleFitResult {
  double xAvg = 0, fAvg = 0, corrCoef = 0;
  double a[kDoubleFitMaxTerms] = {}, coefErrors[kDoubleFitMaxTerms] = {};
  double fCalc[kDoubleFitMaxPoints] = {}, resid[kDoubleFitMaxPoints] = {};
};

// False for a singular matrix or a zero mean. x and f hold n points (0-based).
bool DoubleFit(const double* x, const double* f, int n, int numTerms, DoubleFitResult& out);

}  // namespace kurvato
