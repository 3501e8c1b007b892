#include "numerics/fit_bands.h"

#include <cmath>

#include "numerics/nearest_double.h"
#include "numerics/student_t.h"

namespace kurvato {

std::optional<BandHalfWidths> BandsAt(const ExactFit& fit, Real X, double level) {
  const int dof = fit.NumPoints - fit.NumTerms;
  if (!fit.solved || dof < 1) return std::nullopt;
  const double t = StudentTCentralQuantile(level, dof);
  const mpq_class variance = fit.SSR / dof;
  const mpq_class h = Leverage(fit, X);
  std::optional<double> ofFit = NearestDouble(variance * h);
  std::optional<double> ofNew = NearestDouble(variance * (1 + h));
  if (!ofFit || !ofNew) return std::nullopt;
  BandHalfWidths w{t * std::sqrt(*ofFit), t * std::sqrt(*ofNew)};
  if (std::isinf(w.confidence) || std::isinf(w.prediction)) return std::nullopt;
  return w;
}

}  // namespace kurvato
