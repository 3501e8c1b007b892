#include "numerics/exact_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "numerics/least_squares_reference.h"
#include "numerics/polynomial_fit.h"

namespace kurvato {
namespace {

using testing::PointSet;
using testing::Q;

PointSet Points(std::initializer_list<std::pair<double, double>> xf) {
  PointSet p;
  for (auto [x, f] : xf) p.Add(x, f);
  return p;
}

PointSet WideSpread() {
  PointSet p;
  double x = 1e-7;
  for (int i = 0; i < 12; ++i, x *= -7.3) p.Add(x, 3 + 1e-3 * i * i - 2e-9 * x);
  return p;
}

struct Case {
  const char* name;
  PointSet points;
  int order;
};

std::vector<Case> Cases() {
  return {{"straight line", Points({{1, 2}, {2, 4}, {3, 6}}), 1},
          {"noisy cubic", testing::NoisyCubic(50, 0.3, 7), 3},
          {"noisy sample order 8", testing::NoisySample(), 8},
          {"X over 13 decades, both signs", WideSpread(), 4},
          {"negative X", Points({{-3, 1}, {-2.5, 4}, {-1, 2}, {-0.75, 8}, {-0.125, 1}}), 2},
          {"through every point", Points({{1, 1}, {2, 3}, {4, 2}, {5, 7}}), 3},
          {"wave of 300 points order 14", testing::WaveOf300Points(), 14}};
}

// The means as the program forms them, for the normalisation.
FitResult ProgramFit(const PointSet& p, int order) {
  PolynomialFit fit =
      FitPolynomial(SoftwareRealBuild(), p.X, p.Fx, p.N, static_cast<std::int16_t>(order + 1));
  EXPECT_TRUE(fit.Fitted());
  return fit.result;
}

TEST(FitExactly, EqualsThePlainRationalSolution) {
  for (const Case& tc : Cases()) {
    SCOPED_TRACE(tc.name);
    FitResult fit = ProgramFit(tc.points, tc.order);
    const int numTerms = tc.order + 1;
    ExactFit exact = FitExactly(tc.points.X, tc.points.Fx, tc.points.N,
                                static_cast<std::int16_t>(numTerms), fit.Xavg, fit.Favg);
    testing::ReferenceSolution ref =
        testing::ReferenceLeastSquares(tc.points, numTerms, fit.Xavg, fit.Favg);
    ASSERT_TRUE(ref.solved);
    ASSERT_TRUE(exact.solved);
    for (int k = 1; k <= numTerms; ++k) EXPECT_EQ(exact.A[k], ref.A[k]) << "A" << k;
    EXPECT_EQ(exact.SSR, ref.SSR);
    Q mean = 0, tss = 0;
    for (int i = 1; i <= tc.points.N; ++i) mean += Q(tc.points.Fx[i].ToDouble());
    mean /= tc.points.N;
    for (int i = 1; i <= tc.points.N; ++i) {
      Q d = Q(tc.points.Fx[i].ToDouble()) - mean;
      tss += d * d;
    }
    EXPECT_EQ(exact.TSS, tss);
  }
}

TEST(FitExactly, StraightLineAndInterpolationAreExact) {
  PointSet line = Points({{1, 2}, {2, 4}, {3, 6}});
  ExactFit exact = FitExactly(line.X, line.Fx, line.N, 2, Real::FromInt(2), Real::FromInt(4));
  ASSERT_TRUE(exact.solved);
  EXPECT_EQ(exact.A[1], 0);
  EXPECT_EQ(exact.A[2], 1);
  EXPECT_EQ(exact.SSR, 0);
  EXPECT_EQ(exact.TSS, 8);
}

// Fewer distinct X values than terms: no unique solution.
TEST(FitExactly, SingularWithTooFewDistinctX) {
  PointSet same = Points({{2, 1}, {2, 2}, {2, 3}});
  EXPECT_FALSE(FitExactly(same.X, same.Fx, same.N, 2, Real::FromInt(2), Real::FromInt(2)).solved);
  PointSet two = Points({{1, 1}, {1, 2}, {3, 3}, {3, 5}});
  EXPECT_TRUE(FitExactly(two.X, two.Fx, two.N, 2, Real::FromInt(2), Real::FromInt(2)).solved);
  EXPECT_FALSE(FitExactly(two.X, two.Fx, two.N, 3, Real::FromInt(2), Real::FromInt(2)).solved);
  EXPECT_THROW(FitExactly(two.X, two.Fx, two.N, 16, Real::FromInt(2), Real::FromInt(2)),
               std::out_of_range);
}

// v' (V'V)^-1 v solved plainly in rationals in the powers of X itself.
Q ReferenceLeverage(const PointSet& p, int n, Real at) {
  std::vector<std::vector<Q>> m(n + 1, std::vector<Q>(n + 2));
  auto powers = [n](Q x) {
    std::vector<Q> v(n + 1);
    v[1] = 1;
    for (int k = 2; k <= n; ++k) v[k] = v[k - 1] * x;
    return v;
  };
  for (int i = 1; i <= p.N; ++i) {
    std::vector<Q> v = powers(Q(p.X[i].ToDouble()));
    for (int k = 1; k <= n; ++k) {
      for (int l = 1; l <= n; ++l) m[k][l] += v[k] * v[l];
    }
  }
  std::vector<Q> w = powers(Q(at.ToDouble()));
  for (int k = 1; k <= n; ++k) m[k][n + 1] = w[k];
  for (int c = 1; c <= n; ++c) {
    for (int row = 1; row <= n; ++row) {
      if (row == c) continue;
      Q factor = m[row][c] / m[c][c];
      for (int l = c; l <= n + 1; ++l) m[row][l] -= factor * m[c][l];
    }
  }
  Q h = 0;
  for (int k = 1; k <= n; ++k) h += w[k] * m[k][n + 1] / m[k][k];
  return h;
}

TEST(Leverage, EqualsThePlainRationalValueAndSumsToTheTerms) {
  for (const Case& tc : Cases()) {
    if (tc.points.N > 60) continue;  // the plain solve of 300 points is slow
    SCOPED_TRACE(tc.name);
    FitResult fit = ProgramFit(tc.points, tc.order);
    const int numTerms = tc.order + 1;
    ExactFit exact = FitExactly(tc.points.X, tc.points.Fx, tc.points.N,
                                static_cast<std::int16_t>(numTerms), fit.Xavg, fit.Favg);
    // At the data, on the leverage's trace the hat matrix sums to its rank.
    Q trace = 0;
    for (int i = 1; i <= tc.points.N; ++i) trace += Leverage(exact, tc.points.X[i]);
    EXPECT_EQ(trace, numTerms);
    // Between the data, beyond them, at 0 and at an X finer than any datum.
    for (double at : {0.0, 0.3, -11.0, 1e-9, 1234.5678}) {
      Real x = Real::FromDouble(at);
      EXPECT_EQ(Leverage(exact, x), ReferenceLeverage(tc.points, numTerms, x)) << at;
    }
  }
}

}  // namespace
}  // namespace kurvato
