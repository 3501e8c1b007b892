/*
 * Checks SmoothArray against hand-worked averages, orders that do nothing, overflow and, where GMP
 * is present, a replay in exact rationals. Data starts at index 1 and the rest of the array is
 * filled with 99, so a write past the data shows up. The replay repeats the same order of sums and
 * roundings as the routine, which is why its results are compared for equality, while the
 * hand-worked ones get a small tolerance.
 */
#include "numerics/smoothing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numerics/exact_replay.h"
#include "support/builds.h"
#include "support/needs_gmp.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;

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
    // For {1, 2, 6} the middle becomes 9/3 = 3 first; then A[1] = (1 + 3 + 6)/3 = 10/3, and A[3] =
    // (6 + 3 + 10/3)/3 = 37/9.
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
      auto n = static_cast<std::int16_t>(tc.data.size());
      PointArray a = Array(tc.data);
      EXPECT_TRUE(SmoothArray(b.build(), n, static_cast<std::int16_t>(tc.order), a));
      for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(a[i].ToDouble(), tc.smoothed[i - 1], 1e-10 * tc.smoothed[i - 1]) << i;
      }
      ExpectUntouchedBeyond(a, n);
    }
  }
}

TEST(SmoothArray, OrdersThatAreNoSmoothingChangeNothing) {
  PointArray a = Array({1, 2, 6, 1, 8});
  const PointArray before = a;
  // Orders below 3, even orders and an order above the five points all succeed without touching
  // the array.
  for (int m : {0, 1, 2, 4, 7, -3}) {
    EXPECT_TRUE(SmoothArray(SoftwareRealBuild(), 5, static_cast<std::int16_t>(m), a)) << m;
    EXPECT_EQ(a, before) << m;
  }
}

TEST(SmoothArray, OverflowLeavesTheDataAsItWas) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    PointArray a = Array({1, 2, 3});
    // The sum of three maxima leaves the range of Real although their average would fit, so the
    // call must fail and undo nothing visibly.
    a[1] = a[2] = a[3] = Real::Max();
    PointArray before = a;
    EXPECT_FALSE(SmoothArray(b.build(), 3, 3, a));
    EXPECT_EQ(a, before);
  }
}

#if KURVATO_HAVE_GMP

using testing::Q;
using testing::R40;
using testing::R64;

// The smoothing replayed in exact rationals: Real sums, and divisions rounded
// once to 40 bits (kurvato) or first to 64 and then to 40 (kurvato87).
std::vector<Q> ReplaySmooth(const std::vector<Q>& data, int m, bool extended) {
  // data[0] is padding that keeps the indices 1-based.
  int n = static_cast<int>(data.size()) - 1;
  auto divide = [&](const Q& sum, int by) { return extended ? R40(R64(sum / by)) : R40(sum / by); };
  // Windows read data, not a, so a point already smoothed never feeds another window.
  auto window = [&](int centre, int h) {
    Q sum = 0;
    for (int j = centre - h; j <= centre + h; ++j) sum = R40(sum + data[j]);
    return divide(sum, 2 * h + 1);
  };
  std::vector<Q> a = data;
  int h = (m - 1) / 2;
  for (int i = h + 1; i <= n - h; ++i) a[i] = window(i, h);
  // For m = 5 the loop above fills 3 to n - 2; here w = 3 fills 2 and n - 1, and w = 1 leaves the
  // two ends at their own values for the end rules.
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
        PointArray a = Array(sets[set]);
        std::vector<Q> q{0};
        // The replay starts from the stored Reals, not the doubles, since storing may already have
        // rounded them. This must happen before SmoothArray overwrites the array.
        for (int i = 1; i <= 61; ++i) q.push_back(testing::ToQ(a[i]));
        ASSERT_TRUE(SmoothArray(b.build(), 61, static_cast<std::int16_t>(m), a));
        std::vector<Q> expected = ReplaySmooth(q, m, b.build().extended);
        for (int i = 1; i <= 61; ++i) EXPECT_EQ(a[i], testing::ToReal(expected[i])) << i;
      }
    }
  }
}

#else

KURVATO_SKIPPED_WITHOUT_GMP(SmoothArray, EveryDigitMatchesTheExactReplay)

#endif

}  // namespace
}  // namespace kurvato
