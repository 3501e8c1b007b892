// The fitted polynomial at one X, as the plot and the cursor compute it.
#pragma once

#include "core/real.h"
#include "core/workspace.h"

namespace kurvato {

// Favg * (A[1] + A[2]*p2 + ... ) with p(j) = (p(j-1) * x) / Xavg, p(1) = 1:
// Real arithmetic in exactly this order, one multiplication and one division
// per power. Throws RealOverflow when a step leaves the Real range.
Real FitValue(const Workspace& ws, Real x);

// A fitted value that may lie beyond the Real range.
struct FitSample {
  Real value;      // the value when beyond is 0
  int beyond = 0;  // +1 above the largest Real, -1 below the most negative
};

// FitValue(x); where a Real step overflows, the same sum in extended
// precision, rounded to Real when it fits and otherwise told by its sign.
FitSample SampleFit(const Workspace& ws, Real x);

}  // namespace kurvato
