// Evaluating the fit at typed X values.
#pragma once

#include "core/fit_result.h"

namespace kurvato {

// The last fit at X, in the data's units: Xn := X / Xavg, then Fn := A1,
// P := 1 and for k = 2..NumTerms P := P * Xn, Fn := Fn + A(k) * P, and
// Fn * Favg; every operation Real, in both builds. These are the fit's own
// operations for its calculated values, so a data point's X gives exactly its
// report value. Throws RealOverflow when a step leaves the range of Real.
Real InterpolatedValue(const FitResult& fit, Real X);

}  // namespace kurvato
