#include "numerics/polynomial_fit.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "numerics/lane_kernels.h"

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

// What the per-point step adds up: the squared residuals, Fn and Fn^2.
struct PointSums {
  Real SSR, S1, S2;
};

// SSR + Resid^2, in kurvato87 square and sum in extended, rounded once.
Real AddSquare(const Build& build, Real SSR, Real resid, Real square) {
  if (!build.extended) return SSR + square;
  Extended r = resid.ToExtended();
  return Real::FromExtended(SSR.ToExtended() + r * r);
}

// Normalising, the powers, the normal equations, the solve and the per-point
// step, one Real operation after another.
FitOutcome ScalarSteps(const Build& build, const PointArray& X, const PointArray& Fx, int N,
                       int numTerms, FitResult& d, TermMatrix& NormalMatrix, PointSums& sums) {
  PointArray Xn, Fn;
  for (int i = 1; i <= N; ++i) Xn[i] = X[i] / d.Xavg;
  for (int i = 1; i <= N; ++i) Fn[i] = Fx[i] / d.Favg;

  PointPowers PowerTable;
  for (int i = 1; i <= N; ++i) {
    PowerTable[i][1] = Real::FromInt(1);
    for (int k = 2; k <= numTerms; ++k) PowerTable[i][k] = PowerTable[i][k - 1] * Xn[i];
  }

  CoefArray NormalVector;
  BuildNormalEquations(PowerTable, Fn, NormalMatrix, NormalVector, static_cast<std::int16_t>(N),
                       static_cast<std::int16_t>(numTerms), VectorUnit::kScalar);

  SolveOutcome solved = GaussJordanSolve(NormalMatrix, NormalVector, d.A,
                                         static_cast<std::int16_t>(numTerms), VectorUnit::kScalar);
  if (!solved.Solved()) return FitOutcome{FitRefusal::kSingularMatrix, solved.singularStep};

  for (int i = 1; i <= N; ++i) {
    Real y;
    for (int k = 1; k <= numTerms; ++k) y = y + d.A[k] * PowerTable[i][k];
    d.FCalc[i] = y;
    d.Resid[i] = y - Fn[i];
    sums.SSR = AddSquare(build, sums.SSR, d.Resid[i], build.extended ? Real() : Sqr(d.Resid[i]));
    sums.S1 = sums.S1 + Fn[i];
    sums.S2 = sums.S2 + Fn[i] * Fn[i];
  }
  return FitOutcome{};
}

// A point array as the lanes read it.
void ToLanes(const PointArray& from, int n, double* to) {
  static_assert(sizeof(Real) == sizeof(double) && std::is_trivially_copyable_v<Real>);
  std::memcpy(to, from.Data(), sizeof(double) * static_cast<std::size_t>(n));
  for (int i = n; i < LanePointCount(n); ++i) to[i] = 0.0;
}

void FromLanes(const double* from, int n, PointArray& to) {
  std::memcpy(static_cast<void*>(&to[1]), from, sizeof(double) * static_cast<std::size_t>(n));
}

// The same steps with the same roundings, the loops over points in the
// unit's lanes. The sums over points stay chains of single operations.
FitOutcome LaneSteps(const LaneKernels& lanes, VectorUnit unit, const Build& build,
                     const PointArray& X, const PointArray& Fx, int N, int numTerms, FitResult& d,
                     TermMatrix& NormalMatrix, PointSums& sums) {
  alignas(64) double x[kLanePoints], f[kLanePoints], xn[kLanePoints], fn[kLanePoints];
  ToLanes(X, N, x);
  ToLanes(Fx, N, f);
  lanes.divideAll(x, d.Xavg.ToDouble(), xn, N);
  lanes.divideAll(f, d.Favg.ToDouble(), fn, N);

  alignas(64) double powers[kMaxTerms * kLanePoints];
  alignas(64) double rows[kLanePoints * kLaneRowWidth];
  lanes.powerRows(xn, fn, N, numTerms, powers, rows);

  CoefArray NormalVector;
  NormalEquationsOfRows(rows, NormalMatrix, NormalVector, static_cast<std::int16_t>(N),
                        static_cast<std::int16_t>(numTerms), unit);
  SolveOutcome solved =
      GaussJordanSolve(NormalMatrix, NormalVector, d.A, static_cast<std::int16_t>(numTerms), unit);
  if (!solved.Solved()) return FitOutcome{FitRefusal::kSingularMatrix, solved.singularStep};

  alignas(64) double a[kMaxTerms];
  for (int k = 0; k < numTerms; ++k) a[k] = d.A[k + 1].ToDouble();
  alignas(64) double fCalc[kLanePoints], resid[kLanePoints];
  alignas(64) double residSquares[kLanePoints], fnSquares[kLanePoints];
  lanes.fittedValues({powers, a, fn, N, numTerms, fCalc, resid,
                      build.extended ? nullptr : residSquares, fnSquares});
  FromLanes(fCalc, N, d.FCalc);
  FromLanes(resid, N, d.Resid);
  for (int i = 0; i < N; ++i) {
    Real square = build.extended ? Real() : std::bit_cast<Real>(residSquares[i]);
    sums.SSR = AddSquare(build, sums.SSR, std::bit_cast<Real>(resid[i]), square);
    sums.S1 = sums.S1 + std::bit_cast<Real>(fn[i]);
    sums.S2 = sums.S2 + std::bit_cast<Real>(fnSquares[i]);
  }
  return FitOutcome{};
}

// The fit proper, into the draft. Real overflow and undefined results
// propagate to the caller.
FitOutcome ComputeFit(const Build& build, const PointArray& X, const PointArray& Fx, int N,
                      int numTerms, FitResult& d, VectorUnit unit) {
  // Two chains side by side, each in increasing index order.
  Real xSum, fSum;
  for (int i = 1; i <= N; ++i) {
    xSum = xSum + X[i];
    fSum = fSum + Fx[i];
  }
  d.Xavg = DivideByCount(build, xSum, N);
  d.Favg = DivideByCount(build, fSum, N);
  if (d.Xavg.IsZero()) return FitOutcome{FitRefusal::kXavgZero};
  if (d.Favg.IsZero()) return FitOutcome{FitRefusal::kFavgZero};

  TermMatrix NormalMatrix;
  PointSums sums;
  const LaneKernels* lanes = KernelsFor(unit);
  FitOutcome steps = lanes != nullptr
                         ? LaneSteps(*lanes, unit, build, X, Fx, N, numTerms, d, NormalMatrix, sums)
                         : ScalarSteps(build, X, Fx, N, numTerms, d, NormalMatrix, sums);
  if (!steps.Fitted()) return steps;
  const TermMatrix& C = NormalMatrix;  // now the inverse

  if (FitRefusal r = Correlation(build, Fx, N, sums.SSR, sums.S1, sums.S2, d.CorrCoef);
      r != FitRefusal::kNone) {
    return FitOutcome{r};
  }

  // A curve through every point leaves no freedom; 1 keeps Sigma defined.
  int DegreesOfFreedom = N > numTerms ? N - numTerms : 1;
  Real SSR = sums.SSR;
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
                            std::int16_t N, std::int16_t NumTerms, VectorUnit unit) {
  PolynomialFit fit;
  if (N < 1 || N > kMaxPoints || NumTerms < 1 || NumTerms > kMaxTerms) {
    fit.outcome = FitOutcome{FitRefusal::kNoSuchFit};
    return fit;
  }
  fit.result.NumTerms = NumTerms;
  fit.result.NumPoints = N;
  try {
    fit.outcome = ComputeFit(build, X, Fx, N, NumTerms, fit.result, unit);
    fit.result.NumErrors = fit.outcome.cautionTerm != 0 ? fit.outcome.cautionTerm : NumTerms;
  } catch (const RealOverflow&) {
    fit.outcome = FitOutcome{FitRefusal::kTooLarge};
  } catch (const RealUndefined&) {
    fit.outcome = FitOutcome{FitRefusal::kUndefined};
  }
  return fit;
}

}  // namespace kurvato
