#include "numerics/order_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/number_forms.h"
#include "numerics/least_squares_reference.h"
#include "numerics/true_digits.h"
#include "support/builds.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::PointSet;
using testing::Q;

PointSet Line() {
  PointSet p;
  for (int i = 1; i <= 8; ++i) p.Add(i, 3 + 2 * i);
  return p;
}

// Orders 9 and up lose all accuracy on X = 1..30 and are refused.
PointSet Scatter() {
  PointSet p;
  for (int i = 1; i <= 30; ++i) p.Add(i, ((i * 7919) % 31) + 0.125 * i);
  return p;
}

// Three distinct X: order 3 has no unique solution, though rounding lets
// the program's own solver find one.
PointSet Doubled() {
  PointSet p;
  for (double x : {1, 1, 2, 2, 3, 3}) p.Add(x, x * x + (x == 2 ? 0.5 : 0));
  return p;
}

struct Expected {
  bool fitted;
  std::optional<FitStatistics> statistics;
  std::optional<int> leastTrueDigits;
};

// Every figure of one order from the plain rational solution, in long double.
Expected Independently(const Build& build, const PointSet& p, int order) {
  const int n = p.N, k = order + 1, q = k + 1;
  PolynomialFit fit = FitPolynomial(build, p.X, p.Fx, p.N, static_cast<std::int16_t>(k));
  Expected e{fit.Fitted(), std::nullopt, std::nullopt};
  if (!e.fitted) return e;
  testing::ReferenceSolution ref =
      testing::ReferenceLeastSquares(p, k, fit.result.Xavg, fit.result.Favg);
  if (!ref.solved) return e;
  Q mean = 0, tss = 0;
  for (int i = 1; i <= n; ++i) mean += Q(p.Fx[i].ToDouble());
  mean /= n;
  for (int i = 1; i <= n; ++i)
    tss += (Q(p.Fx[i].ToDouble()) - mean) * (Q(p.Fx[i].ToDouble()) - mean);
  FitStatistics s;
  long double rss = ref.SSR.get_d();
  s.RSS = static_cast<double>(rss);
  s.exactFit = ref.SSR == 0;
  if (n > k) {
    s.residualSD = static_cast<double>(std::sqrt(rss / (n - k)));
    s.adjustedRSquared = Q(1 - (ref.SSR / (n - k)) / (tss / (n - 1))).get_d();
  }
  s.rSquared = Q(1 - ref.SSR / tss).get_d();
  if (!s.exactFit) {
    long double lnL = n * std::log(2 * std::numbers::pi_v<long double> * rss / n) + n;
    if (n - q - 1 > 0) s.AICc = static_cast<double>(lnL + 2 * q + 2.0L * q * (q + 1) / (n - q - 1));
    s.BIC = static_cast<double>(lnL + q * std::log(static_cast<long double>(n)));
  }
  e.statistics = s;
  int least = build.realDigits;
  for (int j = 1; j <= k; ++j) {
    least = std::min(least, TrueDigits(RealField(fit.result.A[j], build), ref.A[j]));
  }
  e.leastTrueDigits = least;
  return e;
}

void ExpectNear(std::optional<double> mine, std::optional<double> expected, double relative,
                const char* what) {
  ASSERT_EQ(mine.has_value(), expected.has_value()) << what;
  if (mine) {
    EXPECT_NEAR(*mine, *expected, relative * std::fabs(*expected)) << what;
  }
}

TEST(ScanOrders, EveryFigureAgreesWithAnIndependentComputation) {
  const struct {
    const char* name;
    PointSet points;
    int last;
    std::optional<int> recommended;
    bool someRefused, someUnsolved;
  } cases[] = {{"straight line", Line(), 7, 1, false, false},
               {"noisy cubic", testing::NoisyCubic(50, 0.3, 5), 14, 3, true, false},
               {"refused orders", Scatter(), 8, 1, false, false},
               {"refused orders", Scatter(), 14, 1, true, false},
               {"an order without a unique solution", Doubled(), 5, 2, true, true}};
  for (const auto& b : kBothBuilds) {
    for (const auto& tc : cases) {
      SCOPED_TRACE(std::string(b.name) + " " + tc.name);
      OrderScan scan = ScanOrders(b.build(), tc.points.X, tc.points.Fx, tc.points.N, 1, tc.last);
      ASSERT_EQ(scan.orders.size(), static_cast<std::size_t>(tc.last));
      bool refused = false, unsolved = false;
      for (const OrderScanEntry& e : scan.orders) {
        SCOPED_TRACE("order " + std::to_string(e.order));
        Expected x = Independently(b.build(), tc.points, e.order);
        EXPECT_EQ(e.outcome.Fitted(), x.fitted);
        refused |= !x.fitted;
        unsolved |= x.fitted && !x.statistics;
        EXPECT_EQ(e.leastTrueDigits, x.leastTrueDigits);
        ASSERT_EQ(e.statistics.has_value(), x.statistics.has_value());
        if (!x.statistics) continue;
        const FitStatistics &s = *e.statistics, &t = *x.statistics;
        EXPECT_EQ(s.exactFit, t.exactFit);
        ExpectNear(s.RSS, t.RSS, 1e-15, "RSS");
        ExpectNear(s.residualSD, t.residualSD, 1e-15, "s");
        // The reference cuts its last bit where the program rounds.
        ExpectNear(s.rSquared, t.rSquared, 0x1p-52, "R^2");
        ExpectNear(s.adjustedRSquared, t.adjustedRSquared, 0x1p-52, "adjusted R^2");
        ExpectNear(s.AICc, t.AICc, 1e-14, "AICc");
        ExpectNear(s.BIC, t.BIC, 1e-14, "BIC");
      }
      EXPECT_EQ(refused, tc.someRefused);
      EXPECT_EQ(unsolved, tc.someUnsolved);
      EXPECT_EQ(scan.recommended, tc.recommended);
    }
  }
}

TEST(ScanOrders, RefusesOrdersThePointsDoNotAllow) {
  PointSet p = Line();
  EXPECT_THROW(ScanOrders(SoftwareRealBuild(), p.X, p.Fx, p.N, 1, 8), std::out_of_range);
  EXPECT_THROW(ScanOrders(SoftwareRealBuild(), p.X, p.Fx, p.N, 0, 3), std::out_of_range);
  EXPECT_THROW(ScanOrders(SoftwareRealBuild(), p.X, p.Fx, p.N, 4, 3), std::out_of_range);
}

// Without a degree of freedom there is no s, adjusted R^2 or AICc; with all
// F(x) equal there is no R^2.
TEST(StatisticsOf, FiguresWithoutAValue) {
  PointSet through;
  for (double x : {1, 2, 4}) through.Add(x, x * x - 1);
  ExactFit a = FitExactly(through.X, through.Fx, 3, 3, Real::FromInt(2), Real::FromInt(6));
  FitStatistics s = StatisticsOf(a);
  EXPECT_TRUE(s.exactFit);
  EXPECT_EQ(s.RSS, 0);
  EXPECT_EQ(s.rSquared, 1.0);
  EXPECT_FALSE(s.residualSD || s.adjustedRSquared || s.AICc || s.BIC);

  PointSet flat;
  for (double x : {1, 2, 4, 5}) flat.Add(x, 7);
  FitStatistics f =
      StatisticsOf(FitExactly(flat.X, flat.Fx, 4, 2, Real::FromInt(3), Real::FromInt(7)));
  EXPECT_FALSE(f.rSquared || f.adjustedRSquared);
  EXPECT_EQ(f.residualSD, 0.0);
}

OrderScanEntry Entry(int order, bool fitted, double bic, int digits, bool exact = false) {
  OrderScanEntry e;
  e.order = order;
  if (!fitted) e.outcome = FitOutcome{FitRefusal::kLostAccuracy};
  FitStatistics s;
  s.exactFit = exact;
  if (!exact) s.BIC = bic;
  e.statistics = s;
  e.leastTrueDigits = digits;
  return e;
}

TEST(RecommendedOrder, TheRule) {
  const struct {
    const char* name;
    std::vector<OrderScanEntry> orders;
    int N;
    std::optional<int> expected;
  } cases[] = {
      {"lowest BIC", {Entry(1, true, 10, 9), Entry(2, true, 4, 9), Entry(3, true, 6, 9)}, 20, 2},
      {"a tie goes to the lower order", {Entry(1, true, 5, 9), Entry(2, true, 5, 9)}, 20, 1},
      {"too few true digits",
       {Entry(1, true, 10, 9), Entry(2, true, 4, 1), Entry(3, true, 6, 2)},
       20,
       3},
      {"refused", {Entry(1, true, 10, 9), Entry(2, false, 4, 9)}, 20, 1},
      {"an exact fit beats every BIC, the lowest first",
       {Entry(1, true, -50, 9), Entry(2, true, 0, 9, true), Entry(3, true, 0, 9, true)},
       20,
       2},
      {"no degree of freedom left", {Entry(1, true, 10, 9), Entry(2, true, 0, 9, true)}, 3, 1},
      {"nothing qualifies", {Entry(1, true, 10, 1), Entry(2, false, 4, 9)}, 20, std::nullopt},
      {"no orders", {}, 20, std::nullopt},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(RecommendedOrder(tc.orders, tc.N), tc.expected) << tc.name;
  }
}

// Run once by the suite, not timed: on 50 points of a noisy cubic the rule
// finds the cubic in at least 90 % of 200 seeded sets.
TEST(ScanOrders, FindsANoisyCubic) {
  int found = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    PointSet p = testing::NoisyCubic(50, 0.3, seed);
    if (ScanOrders(SoftwareRealBuild(), p.X, p.Fx, p.N, 1, 14).recommended == 3) ++found;
  }
  EXPECT_GE(found, 180);
}

}  // namespace
}  // namespace kurvato
