/*
 * Evaluates the fitted polynomial in Real arithmetic, and a second time in extended precision if
 * that throws.
 */
#include "plot/fit_value.h"

#include <cmath>

namespace kurvato {

Real FitValue(const Workspace& ws, Real x) {
  Real s = ws.A[1];
  Real p = Real::FromInt(1);
  for (int j = 2; j <= ws.NumTerms; ++j) {
    // With x = 6 and Xavg = 2, p becomes 3, 9, 27 for j = 2, 3, 4.
    p = (p * x) / ws.Xavg;
    s = s + ws.A[j] * p;
  }
  return s * ws.Favg;
}

FitSample SampleFit(const Workspace& ws, Real x) {
  try {
    return FitSample{FitValue(ws, x), 0};
  } catch (const RealOverflow&) {
  } catch (const RealUndefined&) {
  }
  Extended s = ws.A[1].ToExtended();
  Extended p = 1;
  for (int j = 2; j <= ws.NumTerms; ++j) {
    p = (p * x.ToExtended()) / ws.Xavg.ToExtended();
    s = s + ws.A[j].ToExtended() * p;
  }
  s = s * ws.Favg.ToExtended();
  // Only the total must fit: a power that overflowed Real can still be brought back into range by
  // a small coefficient.
  if (std::isfinite(s) && std::fabs(s) <= Real::Max().ToExtended()) {
    return FitSample{Real::FromExtended(s), 0};
  }
  // NaN (an undefined step) counts as above: the sample then runs along the top.
  return FitSample{Real(), std::signbit(s) && !std::isnan(s) ? -1 : 1};
}

}  // namespace kurvato
