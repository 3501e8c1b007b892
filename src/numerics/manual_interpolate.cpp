/*
 * Sums the polynomial from the constant term up; Horner's scheme could round differently from the
 * fit.
 */
#include "numerics/manual_interpolate.h"

namespace kurvato {

Real InterpolatedValue(const Workspace& ws, Real X) {
  Real Xn = X / ws.Xavg;
  Real Fn = ws.A[1];
  Real P = Real::FromInt(1);
  for (int k = 2; k <= ws.NumTerms; ++k) {
    P = P * Xn;
    Fn = Fn + ws.A[k] * P;
  }
  return Fn * ws.Favg;
}

}  // namespace kurvato
