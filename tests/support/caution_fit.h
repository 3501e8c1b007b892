// A fit's last step driven to the CAUTION limit. The limit is out of reach of
// real data (an error of 1.7E37 needs Sigma and the inverse's diagonal both
// near the top of the Real range), so the step is given its inverse directly.
#pragma once

#include "core/build.h"
#include "numerics/polynomial_fit.h"

namespace kurvato::testing {

// Three terms whose second coefficient's error reaches the limit: the outcome,
// with the errors computed as far as A2 into errors.
inline FitOutcome CautionAtA2(const Build& build, CoefArray& errors) {
  TermMatrix c;
  c[1][1] = Real::FromInt(4);
  c[2][2] = Real::FromDouble(4e36);
  c[3][3] = Real::FromInt(9);
  return CoefficientErrors(build, c, Real::FromDouble(1e19), 3, errors);
}

}  // namespace kurvato::testing
