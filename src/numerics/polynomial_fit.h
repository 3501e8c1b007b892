// The least-squares polynomial fit behind LsqFit.
#pragma once

#include <cstdint>

#include "core/build.h"
#include "core/fit_result.h"
#include "numerics/gauss_jordan.h"
#include "numerics/normal_equations.h"
#include "numerics/vector_unit.h"

namespace kurvato {

// Why a fit was refused.
enum class FitRefusal {
  kNone,
  kSingularMatrix,   // the solver found the normal matrix singular (at singularStep)
  kXavgZero,         // Xavg = 0: X cannot be normalised
  kFavgZero,         // Favg = 0: F(x) cannot be normalised
  kFValuesTooClose,  // the spread of F(x) is lost in rounding
  kLostAccuracy,     // rounding made a square root's operand clearly negative
  kTooLarge,         // a result beyond the range of Real
  kUndefined,        // a result with no value (a division by zero)
  kNoSuchFit,        // N or NumTerms out of range: no fit was tried
};

// What a fit came to. A fit that reached the CAUTION limit stands: its
// coefficient and error are named so that the caller can show the warning.
struct FitOutcome {
  FitOutcome() = default;
  explicit(false) FitOutcome(FitRefusal why, std::int16_t step = 0)
      : refusal(why), singularStep(step) {}

  FitRefusal refusal = FitRefusal::kNone;
  std::int16_t singularStep = 0;  // with kSingularMatrix: as the solver said
  std::int16_t cautionTerm = 0;   // k of the error at the CAUTION limit, 0 for none
  Real cautionError;              // CoefErrors[cautionTerm]
  bool Fitted() const { return refusal == FitRefusal::kNone; }
};

// The last step of the fit, from the inverse C of the normal matrix and Sigma:
// CoefErrors[k] := sqrt(C[k][k]) * Sigma for k = 1..NumTerms in order (in
// kurvato87 the whole product in extended, rounded once). The first error at
// the CAUTION limit ends the step there (named in the outcome), so the later
// errors keep what they held. A negative C[k][k] means the normal equations
// have lost all accuracy: the outcome says so and the step ends.
FitOutcome CoefficientErrors(const Build& build, const TermMatrix& C, Real Sigma,
                             std::int16_t NumTerms, CoefArray& CoefErrors);

// What a fit came to, and when it stands, the fit itself.
struct PolynomialFit {
  FitOutcome outcome;
  FitResult result;  // meaningful when the outcome is a fit
  bool Fitted() const { return outcome.Fitted(); }
};

// Fits Fn = A1 + A2 Xn + ... + A(NumTerms) Xn^(NumTerms-1) by least squares to
// the N points, with Xn = X / Xavg and Fn = F(x) / Favg, and hands back the
// means, the coefficients, their errors, the correlation coefficient and per
// point the calculated value and the residual (calculated minus data), all in
// normalised units.
//
// Order and precision: the means are sums in increasing index order, then one
// division by N; powers are each the previous one times Xn; the normal
// equations as above; GaussJordanSolve; per point Y = 0 + A1*P1 + A2*P2 + ...
// Everything is Real arithmetic, except that in kurvato87 the divisions by N,
// each SSR + Resid^2 update, the whole correlation expression, Sigma and each
// coefficient error are evaluated in 80-bit extended from their Real operands
// and rounded once on store.
//
// A coefficient error at the CAUTION limit ends the errors there: the fit
// stands, the later errors keep what they held, and the outcome names it.
//
// Refused (the reason in the outcome; the caller keeps the fit it had): a singular normal matrix; a
// zero Xavg or Favg, which cannot normalise; F(x) values so close that their spread is lost in
// rounding; a value under a square root that rounding made clearly negative (the inverse no longer
// means anything at this order); any result beyond the range of Real. All F(x) equal gives CorrCoef
// = 1, as the curve goes through every point. X and Fx are only read; N and NumTerms
// outside 1..kMaxPoints and 1..kMaxTerms are kNoSuchFit.
//
// A vector unit forms the quotients, the powers, the normal equations, the
// solver's row operations and the calculated values and residuals in its
// lanes, the results bit for bit the same; the running sums stay one
// operation after another (and in kurvato87's extended precision, x87).
PolynomialFit FitPolynomial(const Build& build, const PointArray& X, const PointArray& Fx,
                            std::int16_t N, std::int16_t NumTerms,
                            VectorUnit unit = ChosenVectorUnit());

}  // namespace kurvato
