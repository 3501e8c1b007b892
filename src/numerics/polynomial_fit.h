// The least-squares polynomial fit.
#pragma once

#include "shell/session.h"

namespace kurvato {

void FitPolynomial(Session& s, Real& Xavg, Real& Favg, PointArray X, PointArray Fx, PointArray& FCalc, PointArray& Resid, CoefArray& A, CoefArray& CoefErrors, std::int16_t N, std::int16_t& NumTerms, bool& FitError);

}  // namespace kurvato
