#include "numerics/fit_statistics.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "numerics/nearest_double.h"

namespace kurvato {

FitStatistics StatisticsOf(const ExactFit& fit) {
  if (!fit.solved) throw std::invalid_argument("StatisticsOf: the exact fit has no solution");
  const int n = fit.NumPoints, k = fit.NumTerms, p = k + 1, dof = n - k;
  FitStatistics s;
  s.RSS = NearestDouble(fit.SSR).value_or(HUGE_VAL);
  s.exactFit = fit.SSR == 0;
  if (dof >= 1) s.residualSD = std::sqrt(NearestDouble(fit.SSR / dof).value_or(HUGE_VAL));
  if (fit.TSS > 0) {
    s.rSquared = NearestDouble(1 - fit.SSR / fit.TSS);
    if (dof >= 1) s.adjustedRSquared = NearestDouble(1 - (fit.SSR / dof) / (fit.TSS / (n - 1)));
  }
  if (!s.exactFit) {
    std::optional<double> meanSquare = NearestDouble(fit.SSR / n);
    if (meanSquare) {
      const double logLikelihoodPart = n * std::log(2 * std::numbers::pi * *meanSquare) + n;
      if (n - p - 1 > 0) {
        s.AICc = logLikelihoodPart + 2.0 * p + 2.0 * p * (p + 1) / (n - p - 1);
      }
      s.BIC = logLikelihoodPart + p * std::log(static_cast<double>(n));
    }
  }
  return s;
}

}  // namespace kurvato
