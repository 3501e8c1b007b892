#include "numerics/smoothing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numerics/exact_replay.h"
#include "platform/headless/key_script.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;

constexpr const char* kPrompt = "Enter number of points for moving average smoothing: ";

PointArray Array(const std::vector<double>& values) {
  PointArray a;
  a.Fill(Real::FromInt(99));  // beyond N: must stay
  for (std::size_t i = 0; i < values.size(); ++i) {
    a[static_cast<int>(i + 1)] = Real::FromDouble(values[i]);
  }
  return a;
}

void ExpectUntouchedBeyond(const PointArray& a, int n) {
  for (int i = n + 1; i <= kMaxPoints; ++i) ASSERT_EQ(a[i], Real::FromInt(99)) << i;
}

TEST(SmoothArray, WindowsNarrowTowardsTheEnds) {
  const struct {
    const char* name;
    std::vector<double> data;
    int order;
    std::vector<double> smoothed;
  } cases[] = {
      // The end rules read the smoothed neighbours, and the second one the new A[1].
      {"ThreePoints", {1, 2, 6}, 3, {10. / 3, 3, 37. / 9}},
      {"ArithmeticFive", {1, 2, 3, 4, 5}, 5, {2, 2, 3, 4, 4}},
      // Squares: a window of w points about c averages to c^2 + (w^2 - 1)/12,
      // so each point shows the width of its window.
      {"SquaresSeven",
       {1, 4, 9, 16, 25, 36, 49, 64, 81},
       7,
       {50. / 9, 14. / 3, 11, 20, 29, 40, 51, 64 + 2. / 3, 590. / 9}},
  };
  for (const auto& b : kBothBuilds) {
    for (const auto& tc : cases) {
      SCOPED_TRACE(std::string(b.name) + " " + tc.name);
      testing::Scenario sc(b.build());
      auto n = static_cast<std::int16_t>(tc.data.size());
      PointArray a = Array(tc.data);
      sc.Type(std::to_string(tc.order) + "{Enter}");
      SmoothArray(sc.session(), n, a);
      for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(a[i].ToDouble(), tc.smoothed[i - 1], 1e-10 * tc.smoothed[i - 1]) << i;
      }
      ExpectUntouchedBeyond(a, n);
      EXPECT_EQ(sc.Row(1), kPrompt + std::to_string(tc.order));
      EXPECT_EQ(sc.Row(2), "");
      EXPECT_EQ(sc.pc().console.WhereY(), 3);  // one empty line after the answer
      EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
    }
  }
}

// Orders outside 3..N or even: two bells, the bound shown for two seconds in
// the prompt's place, then the prompt again on the same row.
TEST(SmoothArray, RefusedOrdersShowTheBound) {
  const struct {
    int n;
    const char* order;
  } cases[] = {{5, "4"}, {5, "1"}, {5, "-3"}, {5, "7"}, {2, "3"}, {1, "3"}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string("N ") + std::to_string(tc.n) + " order " + tc.order);
    testing::Scenario sc(SoftwareRealBuild());
    Console& con = sc.pc().console;
    con.GotoXY(1, 4);
    std::vector<std::string> shown;
    sc.frontEnd().onDelay = [&](Pc&, int ms) {
      shown.push_back(std::to_string(ms) + "|" + sc.Row(4) + "|" + std::to_string(con.WhereY()));
    };
    PointArray a = Array({1, 2, 3, 4, 5});
    PointArray before = a;
    sc.Type(std::string(tc.order) + "{Enter}0{Enter}");
    SmoothArray(sc.session(), static_cast<std::int16_t>(tc.n), a);
    std::string bound =
        "Smoothing order must be an odd integer <=  " + std::to_string(tc.n) + " and => 3";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "2000|" + bound + "|4");
    EXPECT_EQ(sc.frontEnd().Bells(), 2);
    EXPECT_EQ(sc.Row(4), std::string(kPrompt) + "0") << sc.Dump();
    EXPECT_EQ(sc.Row(5), "");  // the order 0 writes nothing more
    EXPECT_EQ(a, before);
  }
}

TEST(SmoothArray, NotANumberBeepsWithoutTheBound) {
  testing::Scenario sc(CoprocessorBuild());
  int delays = 0;
  sc.frontEnd().onDelay = [&](Pc&, int) { ++delays; };
  PointArray a = Array({1, 2, 3});
  sc.Type("abc{Enter}0{Enter}");
  SmoothArray(sc.session(), 3, a);
  EXPECT_EQ(delays, 0);
  EXPECT_EQ(sc.frontEnd().Bells(), 2);
  // The prompt is written again over the old answer.
  EXPECT_EQ(sc.Row(1), std::string(kPrompt) + "0bc") << sc.Dump();
  EXPECT_EQ(a, Array({1, 2, 3}));
}

// Both coordinates smoothed from one typed line: the second prompt takes the
// number the first one left, without waiting for a new line.
TEST(SmoothArray, SecondOrderComesFromTheSameLine) {
  testing::Scenario sc(SoftwareRealBuild());
  std::vector<double> squares{1, 4, 9, 16, 25, 36, 49, 64, 81};
  PointArray f = Array(squares), x = Array(squares);
  sc.Type("5 7{Enter}");
  SmoothArray(sc.session(), 9, f);
  std::int64_t waits = sc.frontEnd().Waits();
  SmoothArray(sc.session(), 9, x);
  EXPECT_EQ(sc.frontEnd().Waits(), waits);
  EXPECT_NEAR(f[4].ToDouble(), 18, 1e-10);  // 5-point window: 16 + 2
  EXPECT_NEAR(x[4].ToDouble(), 20, 1e-10);  // 7-point window: 16 + 4
}

TEST(SmoothArray, OverflowLeavesTheDataAsItWas) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    PointArray a = Array({1, 2, 3});
    a[1] = a[2] = a[3] = Real::Max();
    PointArray before = a;
    sc.Type("3{Enter}");
    SmoothArray(sc.session(), 3, a);
    EXPECT_EQ(a, before);
    EXPECT_EQ(sc.Row(2), "Error: number too large while smoothing, data unchanged");
  }
}

#if KURVATO_HAVE_GMP

using testing::Q;
using testing::R40;
using testing::R64;

// The smoothing replayed in exact rationals: Real sums, and divisions rounded
// once to 40 bits (kurvato) or first to 64 and then to 40 (kurvato87).
std::vector<Q> ReplaySmooth(const std::vector<Q>& data, int m, bool extended) {
  int n = static_cast<int>(data.size()) - 1;
  auto divide = [&](const Q& sum, int by) { return extended ? R40(R64(sum / by)) : R40(sum / by); };
  auto window = [&](int centre, int h) {
    Q sum = 0;
    for (int j = centre - h; j <= centre + h; ++j) sum = R40(sum + data[j]);
    return divide(sum, 2 * h + 1);
  };
  std::vector<Q> a = data;
  int h = (m - 1) / 2;
  for (int i = h + 1; i <= n - h; ++i) a[i] = window(i, h);
  for (int w = m - 2; w >= 1; w -= 2) {
    h = (w - 1) / 2;
    a[h + 1] = window(h + 1, h);
    a[n - h] = window(n - h, h);
  }
  a[1] = divide(R40(R40(a[1] + a[2]) + a[3]), 3);
  a[n] = divide(R40(R40(a[n] + a[n - 1]) + a[n - 2]), 3);
  return a;
}

TEST(SmoothArray, EveryDigitMatchesTheExactReplay) {
  std::vector<std::vector<double>> sets(4);
  unsigned seed = 12345;
  for (int i = 1; i <= 61; ++i) {
    sets[0].push_back(std::sin(i * 0.37) * 1000 + i / 7.0);
    seed = seed * 1103515245u + 12345u;
    sets[1].push_back(std::ldexp(static_cast<double>(seed >> 8), -static_cast<int>(seed % 23)));
    sets[2].push_back(0.1 * i - 3);
    sets[3].push_back(std::cos(i * 1.9) * (i % 5 + 1) * 77.7);
  }
  for (const auto& b : kBothBuilds) {
    for (std::size_t set = 0; set < sets.size(); ++set) {
      for (int m : {3, 5, 9, 15, 61}) {
        SCOPED_TRACE(std::string(b.name) + " set " + std::to_string(set) + " order " +
                     std::to_string(m));
        testing::Scenario sc(b.build());
        PointArray a = Array(sets[set]);
        std::vector<Q> q{0};
        for (int i = 1; i <= 61; ++i) q.push_back(testing::ToQ(a[i]));
        sc.Type(std::to_string(m) + "{Enter}");
        SmoothArray(sc.session(), 61, a);
        std::vector<Q> expected = ReplaySmooth(q, m, b.build().extended);
        for (int i = 1; i <= 61; ++i) EXPECT_EQ(a[i], testing::ToReal(expected[i])) << i;
      }
    }
  }
}

#endif

}  // namespace
}  // namespace kurvato
