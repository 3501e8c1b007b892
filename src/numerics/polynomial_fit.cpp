#include "numerics/polynomial_fit.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void FitPolynomial(Session& s, Real& Xavg, Real& Favg, PointArray X, PointArray Fx, PointArray& FCalc, PointArray& Resid, CoefArray& A, CoefArray& CoefErrors, std::int16_t N, std::int16_t& NumTerms, bool& FitError) {}

}  // namespace kurvato
