#include "numerics/manual_interpolate.h"

namespace kurvato {

Real InterpolatedValue(const FitResult& fit, Real X) {
  Real Xn = X / fit.Xavg;
  Real Fn = fit.A[1];
  Real P = Real::FromInt(1);
  for (int k = 2; k <= fit.NumTerms; ++k) {
    P = P * Xn;
    Fn = Fn + fit.A[k] * P;
  }
  return Fn * fit.Favg;
}

}  // namespace kurvato
