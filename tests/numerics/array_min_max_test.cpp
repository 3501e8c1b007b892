/*
 * Runs ArrayMinMax over a table of value lists and counts. The array is filled with 99 before the
 * values go in from index 1, so reading too far shows: a count of 2 over 1, 2, 3 must give 2, not
 * 3 or 99.
 */
#include "numerics/array_min_max.h"

#include <gtest/gtest.h>

#include <vector>

namespace kurvato {
namespace {

TEST(ArrayMinMax, FindsTheRangeOfTheFirstN) {
  const struct {
    const char* name;
    std::vector<double> values;  // the array's start; the rest is 99
    int n;
    double min, max;
  } cases[] = {
      {"One", {4.5}, 1, 4.5, 4.5},
      {"NoneStillGivesTheFirst", {4.5, -8}, 0, 4.5, 4.5},
      {"Negative count", {4.5, -8}, -3, 4.5, 4.5},
      {"AllEqual", {2, 2, 2}, 3, 2, 2},
      {"Mixed", {-3, 5, 0}, 3, -3, 5},
      {"OnlyTheFirstN", {1, 2, 3}, 2, 1, 2},
      {"Ends", {0.5, 0.25, -7, 1e30}, 4, -7, 1e30},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    PointArray a;
    a.Fill(Real::FromInt(99));
    for (std::size_t i = 0; i < tc.values.size(); ++i) {
      a[static_cast<int>(i + 1)] = Real::FromDouble(tc.values[i]);
    }
    // No case expects -1, so a result left unset fails, also for counts of zero or below.
    Real min = Real::FromInt(-1), max = Real::FromInt(-1);
    ArrayMinMax(min, max, a, static_cast<std::int16_t>(tc.n));
    EXPECT_EQ(min, Real::FromDouble(tc.min));
    EXPECT_EQ(max, Real::FromDouble(tc.max));
  }
}

}  // namespace
}  // namespace kurvato
