#include "numerics/fit_bands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/least_squares_reference.h"
#include "numerics/manual_interpolate.h"
#include "numerics/polynomial_fit.h"
#include "numerics/student_t.h"

namespace kurvato {
namespace {

using testing::PointSet;

struct Fitted {
  FitResult fit;
  ExactFit exact;
};

Fitted Fit(const PointSet& p, int order) {
  const auto numTerms = static_cast<std::int16_t>(order + 1);
  PolynomialFit fit = FitPolynomial(SoftwareRealBuild(), p.X, p.Fx, p.N, numTerms);
  EXPECT_TRUE(fit.Fitted());
  return {fit.result, FitExactly(p.X, p.Fx, p.N, numTerms, fit.result.Xavg, fit.result.Favg)};
}

// A straight line's bands in closed form, in long double:
// t s sqrt(1/n + (x - mean)^2 / Sxx), and with 1 + under the root.
TEST(BandsAt, StraightLineEqualsTheClosedForm) {
  testing::Gauss gauss(3);
  PointSet p;
  for (int i = 1; i <= 20; ++i) p.Add(0.5 * i, 4 - 0.7 * i + 0.2 * gauss());
  long double n = p.N, mx = 0, my = 0, sxx = 0, sxy = 0, ssr = 0;
  for (int i = 1; i <= p.N; ++i) {
    mx += p.X[i].ToDouble();
    my += p.Fx[i].ToDouble();
  }
  mx /= n;
  my /= n;
  for (int i = 1; i <= p.N; ++i) {
    long double dx = p.X[i].ToDouble() - mx, dy = p.Fx[i].ToDouble() - my;
    sxx += dx * dx;
    sxy += dx * dy;
  }
  long double slope = sxy / sxx, intercept = my - slope * mx;
  for (int i = 1; i <= p.N; ++i) {
    long double r = p.Fx[i].ToDouble() - intercept - slope * p.X[i].ToDouble();
    ssr += r * r;
  }
  long double s = std::sqrt(ssr / (n - 2));
  Fitted f = Fit(p, 1);
  for (double level : {0.95, 0.99, 0.5}) {
    long double t = StudentTCentralQuantile(level, p.N - 2);
    for (double x : {0.0, 0.5, 5.25, 10.0, -30.0, 1e4}) {
      SCOPED_TRACE(std::to_string(level) + " at " + std::to_string(x));
      long double d = Real::FromDouble(x).ToDouble() - mx, u = 1 / n + d * d / sxx;
      std::optional<BandHalfWidths> w = BandsAt(f.exact, Real::FromDouble(x), level);
      ASSERT_TRUE(w);
      long double confidence = t * s * std::sqrt(u), prediction = t * s * std::sqrt(1 + u);
      EXPECT_NEAR(w->confidence, static_cast<double>(confidence),
                  1e-10 * static_cast<double>(confidence));
      EXPECT_NEAR(w->prediction, static_cast<double>(prediction),
                  1e-10 * static_cast<double>(prediction));
    }
  }
}

TEST(BandsAt, NoneWithoutADegreeOfFreedom) {
  PointSet p;
  for (double x : {1, 2, 4}) p.Add(x, x * x);
  EXPECT_FALSE(BandsAt(Fit(p, 2).exact, Real::FromInt(3), 0.95));
  EXPECT_TRUE(BandsAt(Fit(p, 1).exact, Real::FromInt(3), 0.95));
}

// Simulated sets: the true curve lies within the confidence band of the
// program's fitted value, and a new observation within the prediction band,
// in 95 % of them.
TEST(BandsAt, CoverNinetyFivePercentOfSimulatedSets) {
  const double truth[] = {2, -1, 0.6, -0.15};  // the first order + 1 of them
  testing::Gauss gauss(2024);
  for (int order = 1; order <= 3; ++order) {
    SCOPED_TRACE(order);
    auto curve = [&](double x) {
      double y = 0;
      for (int k = order; k >= 0; --k) y = y * x + truth[k];
      return y;
    };
    int inConfidence = 0, inPrediction = 0;
    const int sets = 2000;
    for (int set = 0; set < sets; ++set) {
      PointSet p;
      for (int i = 0; i < 15; ++i) {
        double x = 1 + 3.0 * i / 14;
        p.Add(x, curve(x) + 0.5 * gauss());
      }
      Fitted f = Fit(p, order);
      Real x = Real::FromDouble(1 + 3 * (set % 100) / 99.0);
      double fitted = InterpolatedValue(f.fit, x).ToDouble();
      std::optional<BandHalfWidths> w = BandsAt(f.exact, x, 0.95);
      ASSERT_TRUE(w);
      if (std::fabs(fitted - curve(x.ToDouble())) <= w->confidence) ++inConfidence;
      if (std::fabs(fitted - (curve(x.ToDouble()) + 0.5 * gauss())) <= w->prediction) {
        ++inPrediction;
      }
    }
    EXPECT_NEAR(100.0 * inConfidence / sets, 95, 1.5);
    EXPECT_NEAR(100.0 * inPrediction / sets, 95, 1.5);
  }
}

}  // namespace
}  // namespace kurvato
