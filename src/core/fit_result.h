// What a fit leaves: the means it normalised by, the coefficients and their
// errors, the correlation coefficient and per point the calculated value and
// the residual, all in normalised units.
#pragma once

#include <cstdint>

#include "core/point_arrays.h"

namespace kurvato {

// Only the leading entries hold values of this fit: A to NumTerms, CoefErrors
// to NumErrors (a fit stopped at the CAUTION limit computes no later error),
// FCalc and Resid to NumPoints.
struct FitResult {
  std::int16_t NumTerms = 0;
  std::int16_t NumErrors = 0;
  std::int16_t NumPoints = 0;
  CoefArray A;
  CoefArray CoefErrors;
  Real Xavg;
  Real Favg;
  Real CorrCoef;
  PointArray FCalc;
  PointArray Resid;
};

}  // namespace kurvato
