// The least-squares polynomial fit behind LsqFit.
#pragma once

#include <cstdint>

#include "numerics/gauss_jordan.h"
#include "numerics/normal_equations.h"
#include "shell/session.h"

namespace kurvato {

enum class ErrorsOutcome { kComplete, kCaution, kLostAccuracy };

// The last step of the fit, from the inverse C of the normal matrix and Sigma:
// CoefErrors[k] := sqrt(C[k][k]) * Sigma for k = 1..NumTerms in order (in
// kurvato87 the whole product in extended, rounded once). The first error at
// the CAUTION limit shows the CAUTION screen, waits for a key and ends the
// step there, so the later errors keep what they held. A negative C[k][k]
// means the normal equations have lost all accuracy: one line says so and the
// step ends.
ErrorsOutcome CoefficientErrors(Session& s, const TermMatrix& C, Real Sigma, std::int16_t NumTerms,
                                CoefArray& CoefErrors);

// Fits Fn = A1 + A2 Xn + ... + A(NumTerms) Xn^(NumTerms-1) by least squares to
// the N points, with Xn = X / Xavg and Fn = F(x) / Favg, and writes the means,
// the coefficients, their errors, the correlation coefficient (into the
// workspace) and per point the calculated value and the residual (calculated
// minus data), all in normalised units.
//
// Order and precision: the means are sums in increasing index order, then one
// division by N; powers are each the previous one times Xn; the normal
// equations as above; GaussJordanSolve; per point Y = 0 + A1*P1 + A2*P2 + ...
// Everything is Real arithmetic, except that in kurvato87 the divisions by N,
// each SSR + Resid^2 update, the whole correlation expression, Sigma and each
// coefficient error are evaluated in 80-bit extended from their Real operands
// and rounded once on store.
//
// A coefficient error at the CAUTION limit shows the CAUTION screen, waits for
// a key and ends the fit there: it stands, and the later errors keep what they
// held.
//
// Refused (a one-line message, FitError true, the whole fit result as it was
// before the call): a singular normal matrix; a zero Xavg or Favg, which
// cannot normalise; F(x) values so close that their spread is lost in
// rounding; a value under a square root that rounding made clearly negative
// (the inverse no longer means anything at this order); any result beyond the
// range of Real. All F(x) equal gives CorrCoef = 1, as the curve goes through
// every point. X and Fx are private copies and never change.
void FitPolynomial(Session& s, Real& Xavg, Real& Favg, PointArray X, PointArray Fx,
                   PointArray& FCalc, PointArray& Resid, CoefArray& A, CoefArray& CoefErrors,
                   std::int16_t N, std::int16_t& NumTerms, bool& FitError);

}  // namespace kurvato
