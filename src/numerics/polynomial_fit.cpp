#include "numerics/polynomial_fit.h"

#include <cmath>

namespace kurvato {
namespace {

// How far rounding may push 1 - SSR / total below zero before we stop calling
// it rounding. In exact arithmetic SSR never exceeds the total sum of squares
// (the fit has a constant term), so a small negative value is a fit that
// explains nothing, and a larger one a fit whose arithmetic has gone wrong.
constexpr double kCorrelationSlack = 0x1p-20;

// Sum / n, as each build divides by a count.
Real DivideByCount(const Build& build, Real sum, int n) {
  if (build.extended) return Real::FromExtended(sum.ToExtended() / n);
  return sum / Real::FromInt(n);
}

// The correlation coefficient, or the reason it has no value.
FitRefusal Correlation(const Build& build, const PointArray& Fx, int N, Real SSR, Real S1, Real S2,
                       Real& corrCoef) {
  bool allEqual = true;
  for (int i = 2; i <= N && allEqual; ++i) allEqual = Fx[i] == Fx[1];
  if (allEqual) {
    // No spread to explain, and the curve (the constant) goes through every point.
    corrCoef = Real::FromInt(1);
    return FitRefusal::kNone;
  }
  if (build.extended) {
    Extended total = S2.ToExtended() - S1.ToExtended() * S1.ToExtended() / N;
    if (total <= 0) return FitRefusal::kFValuesTooClose;
    Extended q = 1.0L - SSR.ToExtended() / total;
    if (q < 0) {
      if (q < -kCorrelationSlack) return FitRefusal::kLostAccuracy;
      q = 0;
    }
    corrCoef = Real::FromExtended(std::sqrt(q));
    return FitRefusal::kNone;
  }
  Real total = S2 - Sqr(S1) / Real::FromInt(N);
  if (total <= Real()) return FitRefusal::kFValuesTooClose;
  Real q = Real::FromInt(1) - SSR / total;
  if (q < Real()) {
    if (q.ToDouble() < -kCorrelationSlack) return FitRefusal::kLostAccuracy;
    q = Real();
  }
  corrCoef = Sqrt(q);
  return FitRefusal::kNone;
}

// The fit proper, into the draft. Real overflow and undefined results
// propagate to the caller.
FitOutcome ComputeFit(const Build& build, const PointArray& X, const PointArray& Fx, int N,
                      int numTerms, FitResult& d) {
  Real xSum, fSum;
  for (int i = 1; i <= N; ++i) xSum = xSum + X[i];
  for (int i = 1; i <= N; ++i) fSum = fSum + Fx[i];
  d.Xavg = DivideByCount(build, xSum, N);
  d.Favg = DivideByCount(build, fSum, N);
  if (d.Xavg.IsZero()) return FitOutcome{FitRefusal::kXavgZero};
  if (d.Favg.IsZero()) return FitOutcome{FitRefusal::kFavgZero};

  PointArray Xn, Fn;
  for (int i = 1; i <= N; ++i) Xn[i] = X[i] / d.Xavg;
  for (int i = 1; i <= N; ++i) Fn[i] = Fx[i] / d.Favg;

  PointPowers PowerTable;
  for (int i = 1; i <= N; ++i) {
    PowerTable[i][1] = Real::FromInt(1);
    for (int k = 2; k <= numTerms; ++k) PowerTable[i][k] = PowerTable[i][k - 1] * Xn[i];
  }

  TermMatrix NormalMatrix;
  CoefArray NormalVector;
  BuildNormalEquations(PowerTable, Fn, NormalMatrix, NormalVector, static_cast<std::int16_t>(N),
                       static_cast<std::int16_t>(numTerms));

  SolveOutcome solved =
      GaussJordanSolve(NormalMatrix, NormalVector, d.A, static_cast<std::int16_t>(numTerms));
  if (!solved.Solved()) return FitOutcome{FitRefusal::kSingularMatrix, solved.singularStep};
  const TermMatrix& C = NormalMatrix;  // now the inverse

  Real SSR, S1, S2;
  for (int i = 1; i <= N; ++i) {
    Real y;
    for (int k = 1; k <= numTerms; ++k) y = y + d.A[k] * PowerTable[i][k];
    d.FCalc[i] = y;
    d.Resid[i] = y - Fn[i];
    if (build.extended) {
      Extended r = d.Resid[i].ToExtended();
      SSR = Real::FromExtended(SSR.ToExtended() + r * r);
    } else {
      SSR = SSR + Sqr(d.Resid[i]);
    }
    S1 = S1 + Fn[i];
    S2 = S2 + Fn[i] * Fn[i];
  }

  if (FitRefusal r = Correlation(build, Fx, N, SSR, S1, S2, d.CorrCoef); r != FitRefusal::kNone) {
    return FitOutcome{r};
  }

  // A curve through every point leaves no freedom; 1 keeps Sigma defined.
  int DegreesOfFreedom = N > numTerms ? N - numTerms : 1;
  Real Sigma = build.extended ? Real::FromExtended(std::sqrt(SSR.ToExtended() / DegreesOfFreedom))
                              : Sqrt(SSR / Real::FromInt(DegreesOfFreedom));

  return CoefficientErrors(build, C, Sigma, static_cast<std::int16_t>(numTerms), d.CoefErrors);
}

}  // namespace

FitOutcome CoefficientErrors(const Build& build, const TermMatrix& C, Real Sigma,
                             std::int16_t NumTerms, CoefArray& CoefErrors) {
  for (int k = 1; k <= NumTerms; ++k) {
    // The inverse of a sum of squares has a positive diagonal; a negative
    // element says rounding has eaten every digit at this order.
    if (C[k][k].IsNegative()) return FitOutcome{FitRefusal::kLostAccuracy};
    CoefErrors[k] = build.extended
                        ? Real::FromExtended(std::sqrt(C[k][k].ToExtended()) * Sigma.ToExtended())
                        : Sqrt(C[k][k]) * Sigma;
    if (build.ReachesCautionLimit(Abs(CoefErrors[k]).ToExtended())) {
      FitOutcome caution;
      caution.cautionTerm = static_cast<std::int16_t>(k);
      caution.cautionError = CoefErrors[k];
      return caution;
    }
  }
  return FitOutcome{};
}

PolynomialFit FitPolynomial(const Build& build, const PointArray& X, const PointArray& Fx,
                            std::int16_t N, std::int16_t NumTerms) {
  PolynomialFit fit;
  if (N < 1 || N > kMaxPoints || NumTerms < 1 || NumTerms > kMaxTerms) {
    fit.outcome = FitOutcome{FitRefusal::kNoSuchFit};
    return fit;
  }
  fit.result.NumTerms = NumTerms;
  fit.result.NumPoints = N;
  try {
    fit.outcome = ComputeFit(build, X, Fx, N, NumTerms, fit.result);
    fit.result.NumErrors = fit.outcome.cautionTerm != 0 ? fit.outcome.cautionTerm : NumTerms;
  } catch (const RealOverflow&) {
    fit.outcome = FitOutcome{FitRefusal::kTooLarge};
  } catch (const RealUndefined&) {
    fit.outcome = FitOutcome{FitRefusal::kUndefined};
  }
  return fit;
}

}  // namespace kurvato
