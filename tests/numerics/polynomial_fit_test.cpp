#include "numerics/polynomial_fit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_forms.h"
#include "core/number_reader.h"
#include "core/workspace.h"
#include "numerics/exact_replay.h"
#include "numerics/least_squares_reference.h"
#include "support/builds.h"
#include "support/caution_fit.h"
#include "support/needs_gmp.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;

struct Points {
  std::vector<double> x, f;
};

void Load(Workspace& ws, const Points& p) {
  ws.NumPoints = static_cast<std::int16_t>(p.x.size());
  for (std::size_t i = 0; i < p.x.size(); ++i) {
    ws.X[static_cast<int>(i + 1)] = Real::FromDouble(p.x[i]);
    ws.Fx[static_cast<int>(i + 1)] = Real::FromDouble(p.f[i]);
  }
}

// The call the command loop makes, after it has stored NumTerms.
FitOutcome FitOf(const Build& build, Workspace& ws, int order,
                 VectorUnit unit = ChosenVectorUnit()) {
  ws.NumTerms = static_cast<std::int16_t>(order + 1);
  PolynomialFit fit = FitPolynomial(build, ws.X, ws.Fx, ws.NumPoints, ws.NumTerms, unit);
  if (fit.Fitted()) StoreFit(fit.result, ws);
  return fit.outcome;
}

bool Fit(const Build& build, Workspace& ws, int order, VectorUnit unit = ChosenVectorUnit()) {
  return FitOf(build, ws, order, unit).Fitted();
}

// Values no fit computes, to show what a refused fit left alone.
void FillPreviousFit(Workspace& ws) {
  ws.A.Fill(Real::FromInt(7));
  ws.CoefErrors.Fill(Real::FromInt(8));
  ws.FCalc.Fill(Real::FromInt(9));
  ws.Resid.Fill(Real::FromInt(10));
  ws.Xavg = Real::FromInt(11);
  ws.Favg = Real::FromInt(12);
  ws.CorrCoef = Real::FromInt(13);
}

void ExpectPreviousFit(const Workspace& ws) {
  Workspace fresh;
  FillPreviousFit(fresh);
  EXPECT_EQ(ws.A, fresh.A);
  EXPECT_EQ(ws.CoefErrors, fresh.CoefErrors);
  EXPECT_EQ(ws.FCalc, fresh.FCalc);
  EXPECT_EQ(ws.Resid, fresh.Resid);
  EXPECT_EQ(ws.Xavg, fresh.Xavg);
  EXPECT_EQ(ws.Favg, fresh.Favg);
  EXPECT_EQ(ws.CorrCoef, fresh.CorrCoef);
}

double D(Real r) {
  return r.ToDouble();
}

TEST(FitPolynomial, StraightLineReproducesItself) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    const Build& build = b.build();
    Workspace ws;
    Load(ws, {{1, 2, 3}, {2, 4, 6}});
    ASSERT_TRUE(Fit(build, ws, 1));
    EXPECT_EQ(ws.Xavg, Real::FromInt(2));
    EXPECT_EQ(ws.Favg, Real::FromInt(4));
    EXPECT_NEAR(D(ws.A[1]), 0, 1e-11);
    EXPECT_NEAR(D(ws.A[2]), 1, 1e-11);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(D(ws.Resid[i]), 0, 1e-11);
      EXPECT_NEAR(D(ws.FCalc[i]), i / 2.0, 1e-11);
    }
    EXPECT_NEAR(D(ws.CorrCoef), 1, 1e-6);
  }
}

TEST(FitPolynomial, CurveThroughEveryPointHasOneDegreeOfFreedom) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    const Build& build = b.build();
    Workspace ws;
    Load(ws, {{1, 2, 4, 5}, {1, 3, 2, 7}});
    ASSERT_TRUE(Fit(build, ws, 3));
    // Normal equations square the cubic's conditioning: "zero" is ~1e-8 here.
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(D(ws.Resid[i]), 0, 1e-7);
    // With zero degrees of freedom Sigma would have no value; with one it is
    // the (tiny) residual, and so are the errors.
    for (int k = 1; k <= 4; ++k) EXPECT_LT(std::fabs(D(ws.CoefErrors[k])), 1e-6);
  }
}

TEST(FitPolynomial, NegativeXGiveSignedMeansAndPositiveXn) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    const Build& build = b.build();
    Workspace ws;
    Load(ws, {{-3, -2, -1}, {-5, -1, 0}});
    ASSERT_TRUE(Fit(build, ws, 1));
    EXPECT_EQ(ws.Xavg, Real::FromInt(-2));
    EXPECT_EQ(ws.Favg, Real::FromInt(-2));
    for (int i = 1; i <= 3; ++i) EXPECT_GT(D(ws.X[i] / ws.Xavg), 0);
    // F(X) = Favg (A1 + A2 X / Xavg): the data's own slope, 2.5.
    EXPECT_NEAR(D(ws.Favg) * D(ws.A[2]) / D(ws.Xavg), 2.5, 1e-10);
    // Resid is calculated minus data in the data's units too, whatever the
    // sign of Favg: the middle point lies above the line.
    EXPECT_LT(D(ws.Resid[2]) * D(ws.Favg), 0);
  }
}

TEST(FitPolynomial, LeavesTheDataAlone) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    const Build& build = b.build();
    Workspace ws;
    Load(ws, {{3, 1, 2, 7}, {0.1, 0.2, 0.3, 0.4}});
    PointArray x = ws.X, f = ws.Fx;
    EXPECT_TRUE(Fit(build, ws, 2));
    EXPECT_EQ(ws.X, x);
    EXPECT_EQ(ws.Fx, f);
    Load(ws, {{2, 2, 2}, {1, 2, 3}});
    x = ws.X;
    f = ws.Fx;
    EXPECT_FALSE(Fit(build, ws, 1));
    EXPECT_EQ(ws.X, x);
    EXPECT_EQ(ws.Fx, f);
  }
}

// Refused fits: the reason, and the previous fit whole (the means too, so that
// a fit kept from before never mixes with this one's).
TEST(FitPolynomial, RefusedFitsKeepThePreviousResult) {
  Real close = Real::FromDouble(1.018);
  Real ulp = Real::Exact(std::ldexp(1.0, -39));
  Points nearlyEqual{{1, 2, 3}, {D(close + ulp + ulp), D(close), D(close)}};
  Points overflowing;
  for (int i = 1; i <= 39; ++i) {
    overflowing.x.push_back(i * 1e-6);
    overflowing.f.push_back(i);
  }
  overflowing.x.push_back(1);
  overflowing.f.push_back(1);
  Points wiggly;
  for (int i = 1; i <= 20; ++i) {
    wiggly.x.push_back(i);
    wiggly.f.push_back(100 + 50 * std::sin(i * 0.3) + 3 * std::cos(i * 7.7));
  }
  const struct {
    const char* name;
    Points points;
    int order;
    FitRefusal refusal;
    int singularStep;
  } cases[] = {
      // Every power is 1: the last search of order 1 finds only zeros, the
      // second of order 2 already.
      {"SameX order 1", {{2, 2, 2}, {1, 2, 3}}, 1, FitRefusal::kSingularMatrix, 2},
      {"SameX order 2", {{2, 2, 2}, {1, 2, 3}}, 2, FitRefusal::kSingularMatrix, 2},
      {"XSumsToZero", {{-1, 0, 1}, {1, 2, 3}}, 1, FitRefusal::kXavgZero, 0},
      {"FSumsToZero", {{1, 2, 3}, {-1, 0, 1}}, 1, FitRefusal::kFavgZero, 0},
      {"SpreadLostInRounding", nearlyEqual, 1, FitRefusal::kFValuesTooClose, 0},
      {"BeyondRealRange", overflowing, 14, FitRefusal::kTooLarge, 0},
      // Xn up to 2 and order 11: the inverse of the normal matrix comes out
      // with a negative diagonal element.
      {"InverseLostAccuracy", wiggly, 11, FitRefusal::kLostAccuracy, 0},
  };
  for (VectorUnit unit : AvailableVectorUnits()) {
    for (const auto& b : kBothBuilds) {
      for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(b.name) + " " + VectorUnitName(unit) + " " + tc.name);
        const Build& build = b.build();
        Workspace ws;
        Load(ws, tc.points);
        FillPreviousFit(ws);
        FitOutcome outcome = FitOf(build, ws, tc.order, unit);
        EXPECT_EQ(outcome.refusal, tc.refusal);
        EXPECT_EQ(outcome.singularStep, tc.singularStep);
        EXPECT_EQ(outcome.cautionTerm, 0);
        ExpectPreviousFit(ws);
      }
    }
  }
}

TEST(FitPolynomial, EqualFValuesFitTheConstant) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    const Build& build = b.build();
    Workspace ws;
    Load(ws, {{1, 2, 3, 5}, {0.3, 0.3, 0.3, 0.3}});
    ASSERT_TRUE(Fit(build, ws, 2));
    EXPECT_NEAR(D(ws.A[1]), 1, 1e-11);
    EXPECT_NEAR(D(ws.A[2]), 0, 1e-11);
    EXPECT_NEAR(D(ws.A[3]), 0, 1e-11);
    EXPECT_EQ(ws.CorrCoef, Real::FromInt(1));
  }
}

// The CAUTION limit: in kurvato the Real nearest to 1.7E37, in kurvato87 the
// extended value nearest to it; the comparison is exact, never an overflow.
TEST(FitPolynomial, CautionLimitIsTheNearestValueToTheDecimal) {
  Real limit;
  ASSERT_TRUE(ParseRealToken("1.7E37", SoftwareRealBuild(), limit));
  int exponent = 0;
  std::frexp(limit.ToDouble(), &exponent);
  Real below = Real::Exact(limit.ToDouble() - std::ldexp(1.0, exponent - 40));  // one unit less
  ASSERT_LT(below, limit);
  const Build& soft = SoftwareRealBuild();
  EXPECT_TRUE(soft.ReachesCautionLimit(limit.ToExtended()));
  EXPECT_FALSE(soft.ReachesCautionLimit(below.ToExtended()));
  EXPECT_TRUE(soft.ReachesCautionLimit(1e39L));
  const Build& x87 = CoprocessorBuild();
  EXPECT_TRUE(x87.ReachesCautionLimit(1.7E37L));
  EXPECT_FALSE(x87.ReachesCautionLimit(std::nextafter(1.7E37L, 0.0L)));
}

TEST(FitPolynomial, CautionEndsTheErrorsAtItsCoefficient) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    CoefArray errors;
    errors.Fill(Real::FromInt(5));
    FitOutcome outcome = testing::CautionAtA2(b.build(), errors);
    EXPECT_TRUE(outcome.Fitted());
    EXPECT_EQ(outcome.cautionTerm, 2);
    EXPECT_EQ(outcome.cautionError, errors[2]);
    EXPECT_EQ(errors[1], Real::FromDouble(2e19));
    EXPECT_EQ(errors[3], Real::FromInt(5));  // not reached
    EXPECT_GE(D(errors[2]), 1.7e37);
  }
}

TEST(FitPolynomial, CoefficientErrorsBelowTheLimitAreComplete) {
  TermMatrix c;
  c[1][1] = Real::FromInt(4);
  c[2][2] = Real::FromInt(16);
  CoefArray errors;
  FitOutcome outcome = CoefficientErrors(SoftwareRealBuild(), c, Real::FromInt(3), 2, errors);
  EXPECT_TRUE(outcome.Fitted());
  EXPECT_EQ(outcome.cautionTerm, 0);
  EXPECT_EQ(errors[1], Real::FromInt(6));
  EXPECT_EQ(errors[2], Real::FromInt(12));
  c[2][2] = Real::FromInt(-1);
  EXPECT_EQ(CoefficientErrors(SoftwareRealBuild(), c, Real::FromInt(3), 2, errors).refusal,
            FitRefusal::kLostAccuracy);
}

Points ReadNorris() {
  testing::PointSet rows =
      testing::ReadPointRows(std::string(KURVATO_TEST_DATA) + "/nist/NORRIS.DAT");
  Points p;
  for (int i = 1; i <= rows.N; ++i) {
    p.x.push_back(rows.X[i].ToDouble());
    p.f.push_back(rows.Fx[i].ToDouble());
  }
  EXPECT_EQ(p.x.size(), 36u);
  return p;
}

// The certified values of the Norris reference data set (tests/data/nist).
TEST(FitPolynomial, NorrisGivesTheCertifiedLine) {
  Points norris = ReadNorris();
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    const Build& build = b.build();
    Workspace ws;
    Load(ws, norris);
    ASSERT_TRUE(Fit(build, ws, 1));
    double favg = D(ws.Favg), xavg = D(ws.Xavg);
    double b0 = favg * D(ws.A[1]);
    double b1 = favg * D(ws.A[2]) / xavg;
    EXPECT_NEAR(b0, -0.262323073774029, 0.262323073774029 * 1e-7);
    EXPECT_NEAR(b1, 1.00211681802045, 1e-7);
    EXPECT_NEAR(favg * D(ws.CoefErrors[1]), 0.232818234301152, 0.232818234301152 * 1e-7);
    EXPECT_NEAR(favg * D(ws.CoefErrors[2]) / xavg, 0.000429796848199937,
                0.000429796848199937 * 1e-7);
    double r = D(ws.CorrCoef);
    EXPECT_NEAR(r * r, 0.999993745883712, 1e-9);
  }
}

// A least-squares fit in long double, by Householder QR on powers of X
// centred and scaled to [-1, 1]: the fitted values do not depend on the basis.
std::vector<long double> ReferenceFittedValues(const Points& p, int order) {
  int n = static_cast<int>(p.x.size()), m = order + 1;
  long double lo = p.x[0], hi = p.x[0];
  for (double v : p.x) {
    lo = std::min<long double>(lo, v);
    hi = std::max<long double>(hi, v);
  }
  std::vector<std::vector<long double>> a(n, std::vector<long double>(m));
  std::vector<long double> y(p.f.begin(), p.f.end());
  for (int i = 0; i < n; ++i) {
    long double t = (2 * p.x[i] - lo - hi) / (hi - lo), pw = 1;
    for (int k = 0; k < m; ++k, pw *= t) a[i][k] = pw;
  }
  std::vector<std::vector<long double>> q = a;  // kept for the fitted values
  for (int k = 0; k < m; ++k) {
    long double norm = 0;
    for (int i = k; i < n; ++i) norm += a[i][k] * a[i][k];
    norm = std::sqrt(norm);
    if (a[k][k] > 0) norm = -norm;
    std::vector<long double> v(n, 0);
    for (int i = k; i < n; ++i) v[i] = a[i][k];
    v[k] -= norm;
    long double vv = 0;
    for (int i = k; i < n; ++i) vv += v[i] * v[i];
    for (int j = k; j < m; ++j) {
      long double s = 0;
      for (int i = k; i < n; ++i) s += v[i] * a[i][j];
      for (int i = k; i < n; ++i) a[i][j] -= 2 * s / vv * v[i];
    }
    long double s = 0;
    for (int i = k; i < n; ++i) s += v[i] * y[i];
    for (int i = k; i < n; ++i) y[i] -= 2 * s / vv * v[i];
  }
  std::vector<long double> coef(m);
  for (int k = m - 1; k >= 0; --k) {
    long double s = y[k];
    for (int j = k + 1; j < m; ++j) s -= a[k][j] * coef[j];
    coef[k] = s / a[k][k];
  }
  std::vector<long double> fitted(n);
  for (int i = 0; i < n; ++i) {
    long double s = 0;
    for (int k = 0; k < m; ++k) s += q[i][k] * coef[k];
    fitted[i] = s;
  }
  return fitted;
}

Points Wave(int n, double shift) {
  Points p;
  for (int i = 1; i <= n; ++i) {
    p.x.push_back(-1 + 2.0 * (i - 1) / (n - 1) + shift);
    p.f.push_back(100 + 50 * std::sin(i * 6.0 / n) + 3 * std::cos(i * 7.7));
  }
  return p;
}

// A poor fit, so that the correlation's every operation shows in its digits.
Points Scatter() {
  Points p;
  for (int i = 1; i <= 30; ++i) {
    p.x.push_back(i);
    p.f.push_back(((i * 7919) % 31) + 0.125 * i);
  }
  return p;
}

Points Quadratic() {
  Points p;
  for (int i = 1; i <= 12; ++i) {
    p.x.push_back(i);
    p.f.push_back(i * i - 3 * i + 7 + ((i * 37) % 11) * 0.25);
  }
  return p;
}

// On well-conditioned data the fitted curve agrees with a fit in long double
// to about the precision of Real.
TEST(FitPolynomial, AgreesWithAnIndependentLeastSquaresFit) {
  const struct {
    const char* name;
    Points points;
    int order;
  } cases[] = {{"Norris", ReadNorris(), 1},
               {"Norris order 3", ReadNorris(), 3},
               {"Quadratic", Quadratic(), 2},
               {"Wave", Wave(300, 0.2), 5}};
  for (const auto& b : kBothBuilds) {
    for (const auto& tc : cases) {
      SCOPED_TRACE(std::string(b.name) + " " + tc.name);
      const Build& build = b.build();
      Workspace ws;
      Load(ws, tc.points);
      ASSERT_TRUE(Fit(build, ws, tc.order));
      std::vector<long double> fitted = ReferenceFittedValues(tc.points, tc.order);
      long double scale = 0, ssr = 0, mean = 0, sst = 0;
      for (double f : tc.points.f) {
        scale = std::max<long double>(scale, std::fabs(f));
        mean += f;
      }
      mean /= tc.points.f.size();
      for (std::size_t i = 0; i < fitted.size(); ++i) {
        long double mine =
            static_cast<long double>(D(ws.FCalc[static_cast<int>(i + 1)])) * D(ws.Favg);
        EXPECT_NEAR(static_cast<double>(mine), static_cast<double>(fitted[i]),
                    static_cast<double>(scale) * 1e-9);
        ssr += (fitted[i] - tc.points.f[i]) * (fitted[i] - tc.points.f[i]);
        sst += (tc.points.f[i] - mean) * (tc.points.f[i] - mean);
      }
      EXPECT_NEAR(D(ws.CorrCoef), static_cast<double>(std::sqrt(1 - ssr / sst)), 1e-8);
    }
  }
}

// The kinds of data the lanes must fit as the scalar way does: measured
// curves; random values of either sign; whole numbers, whose products and sums
// are often exact and halfway; few distinct X (singular at higher orders); an
// outlier that makes most Xn tiny, so that powers fall below the range; a mean
// of X near 0, so that Xn and their powers leave the range; F(x) near the top
// of the range.
enum class DataKind { kWave, kRandom, kWholeNumbers, kFewX, kOutlier, kMeanNearZero, kHugeF };

Points MakePoints(DataKind kind, int n, std::mt19937_64& gen) {
  auto random = [&](int e) {
    std::uint64_t m = (std::uint64_t{1} << 39) | (gen() & ((std::uint64_t{1} << 39) - 1));
    double v = std::ldexp(static_cast<double>(m), e - 39);
    return gen() % 2 ? -v : v;
  };
  Points p;
  for (int i = 1; i <= n; ++i) {
    double x = 0, f = 0;
    switch (kind) {
      case DataKind::kWave:
        x = -0.8 + 2.0 * (i - 1) / std::max(n - 1, 1);
        f = 100 + 50 * std::sin(i * 0.02) + 3 * std::cos(i * 7.7);
        break;
      case DataKind::kRandom:
        x = random(static_cast<int>(gen() % 6) - 3);
        f = random(static_cast<int>(gen() % 10) - 5);
        break;
      case DataKind::kWholeNumbers:
        x = i;
        f = static_cast<double>(gen() % 2000);
        break;
      case DataKind::kFewX:
        x = static_cast<double>(gen() % 4) + 1;
        f = static_cast<double>(gen() % 11) - 3;
        break;
      case DataKind::kOutlier:
        x = i == n ? 1e30 : random(-static_cast<int>(gen() % 30));
        f = random(static_cast<int>(gen() % 4));
        break;
      case DataKind::kMeanNearZero:
        x = (i % 2 ? 1 : -1) * (1 + i * 1e-3) + (i == 1 ? 1e-9 : 0);
        f = random(0);
        break;
      case DataKind::kHugeF:
        x = i;
        f = random(120 + static_cast<int>(gen() % 6));
        break;
    }
    p.x.push_back(x);
    p.f.push_back(f);
  }
  return p;
}

std::uint64_t Bits(Real r) {
  return std::bit_cast<std::uint64_t>(r.ToDouble());
}

// The same outcome, and for a fit every number it hands back, bit for bit.
void ExpectSameFit(const PolynomialFit& want, const PolynomialFit& got, int n) {
  ASSERT_EQ(got.outcome.refusal, want.outcome.refusal);
  ASSERT_EQ(got.outcome.singularStep, want.outcome.singularStep);
  ASSERT_EQ(got.outcome.cautionTerm, want.outcome.cautionTerm);
  ASSERT_EQ(Bits(got.outcome.cautionError), Bits(want.outcome.cautionError));
  if (!want.Fitted()) return;
  const FitResult &w = want.result, &g = got.result;
  ASSERT_EQ(g.NumErrors, w.NumErrors);
  EXPECT_EQ(Bits(g.Xavg), Bits(w.Xavg));
  EXPECT_EQ(Bits(g.Favg), Bits(w.Favg));
  EXPECT_EQ(Bits(g.CorrCoef), Bits(w.CorrCoef));
  for (int k = 1; k <= w.NumTerms; ++k) EXPECT_EQ(Bits(g.A[k]), Bits(w.A[k])) << "A" << k;
  for (int k = 1; k <= w.NumErrors; ++k) {
    EXPECT_EQ(Bits(g.CoefErrors[k]), Bits(w.CoefErrors[k])) << "error of A" << k;
  }
  for (int i = 1; i <= n; ++i) {
    ASSERT_EQ(Bits(g.FCalc[i]), Bits(w.FCalc[i])) << "FCalc " << i;
    ASSERT_EQ(Bits(g.Resid[i]), Bits(w.Resid[i])) << "Resid " << i;
  }
}

// Every vector unit this CPU has fits as the scalar way does, in both builds,
// bit for bit and with the same refusals, on some 2,000 data sets of every
// size and order.
TEST(FitPolynomial, EveryUnitFitsAsTheScalarWay) {
  const DataKind kinds[] = {DataKind::kWave, DataKind::kRandom,  DataKind::kWholeNumbers,
                            DataKind::kFewX, DataKind::kOutlier, DataKind::kMeanNearZero,
                            DataKind::kHugeF};
  const int sizes[] = {1, 2, 3, 5, 15, 16, 17, 33, 64, 100, 255, 299, 300};
  std::mt19937_64 gen(11);
  std::map<FitRefusal, int> outcomes;
  int compared = 0;
  for (DataKind kind : kinds) {
    for (int n : sizes) {
      for (int numTerms = 1; numTerms <= std::min(n, kMaxTerms); ++numTerms) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) + " n=" + std::to_string(n) +
                     " terms=" + std::to_string(numTerms));
        Workspace ws;
        Load(ws, MakePoints(kind, n, gen));
        for (const auto& b : kBothBuilds) {
          SCOPED_TRACE(b.name);
          auto N = static_cast<std::int16_t>(n);
          auto T = static_cast<std::int16_t>(numTerms);
          PolynomialFit want = FitPolynomial(b.build(), ws.X, ws.Fx, N, T, VectorUnit::kScalar);
          ++outcomes[want.outcome.refusal];
          for (VectorUnit unit : AvailableVectorUnits()) {
            SCOPED_TRACE(VectorUnitName(unit));
            ExpectSameFit(want, FitPolynomial(b.build(), ws.X, ws.Fx, N, T, unit), n);
            ++compared;
          }
        }
      }
    }
  }
  // The data reach the refusals they were made for.
  EXPECT_GT(outcomes[FitRefusal::kNone], 500);
  EXPECT_GT(outcomes[FitRefusal::kSingularMatrix], 10);
  EXPECT_GT(outcomes[FitRefusal::kTooLarge], 10);
  EXPECT_GT(outcomes[FitRefusal::kLostAccuracy], 10);
  EXPECT_GT(compared, 0);
}

#if KURVATO_HAVE_GMP

using testing::Q;
using testing::QVector;
using testing::ReplayedFit;
using testing::ToReal;

void ExpectReplayed(const Workspace& ws, const ReplayedFit& r, int numTerms) {
  EXPECT_EQ(ws.Xavg, ToReal(r.Xavg));
  EXPECT_EQ(ws.Favg, ToReal(r.Favg));
  EXPECT_EQ(ws.CorrCoef, ToReal(r.CorrCoef));
  for (int k = 1; k <= numTerms; ++k) {
    EXPECT_EQ(ws.A[k], ToReal(r.A[k])) << "A" << k;
    EXPECT_EQ(ws.CoefErrors[k], ToReal(r.CoefErrors[k])) << "error of A" << k;
  }
  for (int i = 1; i <= ws.NumPoints; ++i) {
    EXPECT_EQ(ws.FCalc[i], ToReal(r.FCalc[i])) << "point " << i;
    EXPECT_EQ(ws.Resid[i], ToReal(r.Resid[i])) << "point " << i;
  }
}

bool SameFit(const ReplayedFit& a, const ReplayedFit& b) {
  return a.Xavg == b.Xavg && a.Favg == b.Favg && a.CorrCoef == b.CorrCoef && a.A == b.A &&
         a.CoefErrors == b.CoefErrors && a.FCalc == b.FCalc && a.Resid == b.Resid;
}

// Every output of both builds, bit for bit, against the fit replayed in exact
// rationals with each step rounded as that build rounds it. The builds must
// also differ from each other on some of these, or the check would not tell
// an extended expression from a Real one.
TEST(FitPolynomial, EveryDigitMatchesTheExactReplay) {
  const struct {
    const char* name;
    Points points;
    int order;
  } cases[] = {{"Norris", ReadNorris(), 1},
               {"Norris order 4", ReadNorris(), 4},
               {"ThroughEveryPoint", {{1, 2, 4, 5}, {1, 3, 2, 7}}, 3},
               {"Scatter", Scatter(), 1},
               {"Scatter order 3", Scatter(), 3},
               {"Quadratic", Quadratic(), 2},
               {"Quadratic order 6", Quadratic(), 6},
               {"Wave", Wave(60, 0.2), 9},
               {"Wave order 14", Wave(40, 0.2), 14},
               {"Wave of 300 points order 14", Wave(300, 0.2), 14}};
  int differences = 0;
  for (const auto& tc : cases) {
    QVector x(1), f(1);
    for (std::size_t i = 0; i < tc.points.x.size(); ++i) {
      x.push_back(Q(Real::FromDouble(tc.points.x[i]).ToDouble()));
      f.push_back(Q(Real::FromDouble(tc.points.f[i]).ToDouble()));
    }
    ReplayedFit byBuild[2];
    for (int bi = 0; bi < 2; ++bi) {
      const auto& b = kBothBuilds[bi];
      SCOPED_TRACE(std::string(b.name) + " " + tc.name);
      byBuild[bi] = testing::ReplayFit(x, f, tc.order + 1, b.build().extended);
      ASSERT_EQ(byBuild[bi].singularStep, 0);
      const Build& build = b.build();
      for (VectorUnit unit : AvailableVectorUnits()) {
        SCOPED_TRACE(VectorUnitName(unit));
        Workspace ws;
        Load(ws, tc.points);
        ASSERT_TRUE(Fit(build, ws, tc.order, unit));
        ExpectReplayed(ws, byBuild[bi], tc.order + 1);
      }
    }
    if (!SameFit(byBuild[0], byBuild[1])) ++differences;
  }
  EXPECT_GT(differences, 0);
}

#else

KURVATO_SKIPPED_WITHOUT_GMP(FitPolynomial, EveryDigitMatchesTheExactReplay)

#endif

}  // namespace
}  // namespace kurvato
