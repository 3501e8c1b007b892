#include "numerics/polynomial_fit.h"

#include <cmath>
#include <string>

#include "numerics/normal_equations.h"
#include "shell/number_forms.h"

namespace kurvato {
namespace {

// How far rounding may push 1 - SSR / total below zero before we stop calling
// it rounding. In exact arithmetic SSR never exceeds the total sum of squares
// (the fit has a constant term), so a small negative value is a fit that
// explains nothing, and a larger one a fit whose arithmetic has gone wrong.
constexpr double kCorrelationSlack = 0x1p-20;

// Everything the fit writes, built aside so that a refused fit leaves the
// previous result whole.
struct FitDraft {
  Real Xavg, Favg, CorrCoef;
  PointArray FCalc, Resid;
  CoefArray A, CoefErrors;
};

std::string OrderText(int numTerms) {
  return WholeNumber(numTerms - 1);
}

void Refuse(Console& con, const std::string& why) {
  con.WriteLine("Error: " + why + "...aborting");
}

void LostAccuracy(Console& con, int numTerms) {
  Refuse(con, "LsqFit of order " + OrderText(numTerms) + " lost all accuracy, use lower order");
}

// Sum / n, as each build divides by a count.
Real DivideByCount(const Build& build, Real sum, int n) {
  if (build.extended) return Real::FromExtended(sum.ToExtended() / n);
  return sum / Real::FromInt(n);
}

void CautionScreen(Session& s, int numTerms, int k, Real error) {
  Console& con = s.con();
  std::uint8_t saved = con.TextAttr();
  con.TextColor(saved + colour::kBlink);
  con.WriteLine("CAUTION!");
  con.SetTextAttr(saved);
  con.WriteLine("Very large or small real number calculated during LsqFit of");
  con.WriteLine("order " + OrderText(numTerms) + " for coefficient A" + WholeNumber(k) + " = " +
                RealField(error, s.build));
  con.WriteLine();
  con.WriteLine("Use the coefficients greater than " + OrderText(numTerms) + " with great caution");
  con.WriteLine("also recommend using lower order LsqFit!");
  con.WriteLine();
  con.WriteLine("HIT RETURN TO CONTINUE");
  // Any key continues, a two-code key as a whole, so its scan code cannot
  // act as a command afterwards.
  std::uint8_t key = con.ReadKey();
  if (key == 0) con.ReadKey();
  s.ws.SmoothKey = static_cast<char>(key);
}

// The correlation coefficient, or false (message written) when it has no value.
bool Correlation(Session& s, const PointArray& Fx, int N, int numTerms, Real SSR, Real S1, Real S2,
                 Real& corrCoef) {
  bool allEqual = true;
  for (int i = 2; i <= N && allEqual; ++i) allEqual = Fx[i] == Fx[1];
  if (allEqual) {
    // No spread to explain, and the curve (the constant) goes through every point.
    corrCoef = Real::FromInt(1);
    return true;
  }
  Console& con = s.con();
  if (s.build.extended) {
    Extended total = S2.ToExtended() - S1.ToExtended() * S1.ToExtended() / N;
    if (total <= 0) {
      Refuse(con, "F(x) values too close together for LsqFit");
      return false;
    }
    Extended q = 1.0L - SSR.ToExtended() / total;
    if (q < 0) {
      if (q < -kCorrelationSlack) {
        LostAccuracy(con, numTerms);
        return false;
      }
      q = 0;
    }
    corrCoef = Real::FromExtended(std::sqrt(q));
    return true;
  }
  Real total = S2 - Sqr(S1) / Real::FromInt(N);
  if (total <= Real()) {
    Refuse(con, "F(x) values too close together for LsqFit");
    return false;
  }
  Real q = Real::FromInt(1) - SSR / total;
  if (q < Real()) {
    if (q.ToDouble() < -kCorrelationSlack) {
      LostAccuracy(con, numTerms);
      return false;
    }
    q = Real();
  }
  corrCoef = Sqrt(q);
  return true;
}

// The fit proper, into the draft. False when it is refused (message written).
// Real overflow and undefined results propagate to the caller.
bool ComputeFit(Session& s, const PointArray& X, const PointArray& Fx, int N, int numTerms,
                FitDraft& d) {
  const Build& build = s.build;
  Console& con = s.con();

  Real xSum, fSum;
  for (int i = 1; i <= N; ++i) xSum = xSum + X[i];
  for (int i = 1; i <= N; ++i) fSum = fSum + Fx[i];
  d.Xavg = DivideByCount(build, xSum, N);
  d.Favg = DivideByCount(build, fSum, N);
  if (d.Xavg.IsZero()) {
    Refuse(con, "Xavg = 0, cannot normalise X");
    return false;
  }
  if (d.Favg.IsZero()) {
    Refuse(con, "Favg = 0, cannot normalise F(x)");
    return false;
  }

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

  bool singular = false;
  GaussJordanSolve(con, NormalMatrix, NormalVector, d.A, static_cast<std::int16_t>(numTerms),
                   singular);
  if (singular) return false;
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

  if (!Correlation(s, Fx, N, numTerms, SSR, S1, S2, d.CorrCoef)) return false;

  // A curve through every point leaves no freedom; 1 keeps Sigma defined.
  int DegreesOfFreedom = N > numTerms ? N - numTerms : 1;
  Real Sigma = build.extended ? Real::FromExtended(std::sqrt(SSR.ToExtended() / DegreesOfFreedom))
                              : Sqrt(SSR / Real::FromInt(DegreesOfFreedom));

  return CoefficientErrors(s, C, Sigma, static_cast<std::int16_t>(numTerms), d.CoefErrors) !=
         ErrorsOutcome::kLostAccuracy;
}

}  // namespace

ErrorsOutcome CoefficientErrors(Session& s, const TermMatrix& C, Real Sigma, std::int16_t NumTerms,
                                CoefArray& CoefErrors) {
  const Build& build = s.build;
  for (int k = 1; k <= NumTerms; ++k) {
    if (C[k][k].IsNegative()) {
      // The inverse of a sum of squares has a positive diagonal; a negative
      // element says rounding has eaten every digit at this order.
      LostAccuracy(s.con(), NumTerms);
      return ErrorsOutcome::kLostAccuracy;
    }
    CoefErrors[k] = build.extended
                        ? Real::FromExtended(std::sqrt(C[k][k].ToExtended()) * Sigma.ToExtended())
                        : Sqrt(C[k][k]) * Sigma;
    if (build.ReachesCautionLimit(Abs(CoefErrors[k]).ToExtended())) {
      CautionScreen(s, NumTerms, k, CoefErrors[k]);
      return ErrorsOutcome::kCaution;
    }
  }
  return ErrorsOutcome::kComplete;
}

void FitPolynomial(Session& s, Real& Xavg, Real& Favg, PointArray X, PointArray Fx,
                   PointArray& FCalc, PointArray& Resid, CoefArray& A, CoefArray& CoefErrors,
                   std::int16_t N, std::int16_t& NumTerms, bool& FitError) {
  Workspace& ws = s.ws;
  FitError = true;
  // The order dialogue keeps these in range; anything else is no fit at all.
  if (N < 1 || N > kMaxPoints || NumTerms < 1 || NumTerms > kMaxTerms) return;

  FitDraft d{Xavg, Favg, ws.CorrCoef, FCalc, Resid, A, CoefErrors};
  try {
    if (!ComputeFit(s, X, Fx, N, NumTerms, d)) return;
  } catch (const RealOverflow&) {
    Refuse(s.con(), "number too large during LsqFit of order " + OrderText(NumTerms));
    return;
  } catch (const RealUndefined&) {
    Refuse(s.con(), "undefined result during LsqFit of order " + OrderText(NumTerms));
    return;
  }
  Xavg = d.Xavg;
  Favg = d.Favg;
  ws.CorrCoef = d.CorrCoef;
  FCalc = d.FCalc;
  Resid = d.Resid;
  A = d.A;
  CoefErrors = d.CoefErrors;
  FitError = false;
}

}  // namespace kurvato
