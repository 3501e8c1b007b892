#include "numerics/plain_x_coefficients.h"

#include <stdexcept>

#include "numerics/nearest_double.h"

namespace kurvato {

std::vector<mpq_class> ExactPlainXCoefficients(const FitResult& fit) {
  if (fit.Xavg.IsZero()) throw std::invalid_argument("PlainXCoefficients: Xavg = 0");
  // Every Real is a double exactly, and mpq_class takes a double exactly.
  const mpq_class xavg(fit.Xavg.ToDouble());
  mpq_class factor(fit.Favg.ToDouble());
  std::vector<mpq_class> c;
  for (int k = 1; k <= fit.NumTerms; ++k) {
    c.push_back(factor * mpq_class(fit.A[k].ToDouble()));
    factor /= xavg;
  }
  return c;
}

std::vector<std::optional<double>> PlainXCoefficients(const FitResult& fit) {
  std::vector<std::optional<double>> c;
  for (const mpq_class& q : ExactPlainXCoefficients(fit)) c.push_back(NearestDouble(q));
  return c;
}

}  // namespace kurvato
