#include "numerics/nearest_double.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "numerics/exact_rounding.h"

namespace kurvato {
namespace {

using testing::Pow2;
using testing::Q;

TEST(NearestDouble, RoundsOnceToNearestWithTiesToEven) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    const char* name;
    Q q;
    double expected;
  } cases[] = {
      {"zero", Q(0), 0.0},
      {"a double itself", Q(-0.1), -0.1},
      {"one third", Q(1, 3), 1.0 / 3},
      {"two thirds, where cutting would lose the last bit", Q(2, 3), 2.0 / 3},
      {"tie below an even last bit", 1 + Pow2(-53), 1.0},
      {"tie below an odd last bit", 1 + 3 * Pow2(-53), 1 + 0x1p-51},
      {"just above a tie", 1 + Pow2(-53) + Pow2(-200), 1 + 0x1p-52},
      {"largest double", Q(DBL_MAX), DBL_MAX},
      {"just under half a step above the largest", Q(DBL_MAX) + Pow2(970) - Pow2(900), DBL_MAX},
      {"smallest normal", Q(DBL_MIN), DBL_MIN},
      {"a subnormal", 3 * Pow2(-1074), 3 * tiny},
      {"a subnormal tie to even, up", 3 * Pow2(-1075), 2 * tiny},
      {"a subnormal tie to even, down", 5 * Pow2(-1075), 2 * tiny},
      {"half the smallest subnormal: a tie to 0", Pow2(-1075), 0.0},
      {"more than half the smallest subnormal", Pow2(-1075) + Pow2(-1100), tiny},
      {"far below every double", -Pow2(-5000), -0.0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::optional<double> d = NearestDouble(tc.q);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, tc.expected);
    EXPECT_EQ(std::signbit(*d), std::signbit(tc.expected));
    if (tc.q != 0) {
      EXPECT_EQ(*NearestDouble(-tc.q), -tc.expected);
    }
  }
}

// Only the numerator and the denominator are read: a fraction need not be
// reduced.
TEST(NearestDouble, TakesAnUnreducedFraction) {
  auto unreduced = [](long n, unsigned long d) {
    Q q;
    mpz_set_si(q.get_num_mpz_t(), n);
    mpz_set_ui(q.get_den_mpz_t(), d);
    return q;
  };
  EXPECT_EQ(NearestDouble(unreduced(6, 4)), 1.5);
  EXPECT_EQ(NearestDouble(unreduced(-9, 3)), -3.0);
  EXPECT_EQ(NearestDouble(unreduced(0, 7)), 0.0);
  EXPECT_EQ(NearestDouble(unreduced(10, 30)), 1.0 / 3);
}

TEST(NearestDouble, NoneBeyondTheLargestDouble) {
  EXPECT_FALSE(NearestDouble(Q(DBL_MAX) + Pow2(970)));  // a tie, to the even 2^1024
  EXPECT_FALSE(NearestDouble(-Pow2(1024)));
  EXPECT_FALSE(NearestDouble(Pow2(5000)));
}

// A quotient of two doubles is correctly rounded by the hardware.
TEST(NearestDouble, AgreesWithTheHardwareQuotient) {
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<long long> whole(-(1LL << 53), 1LL << 53);
  std::uniform_int_distribution<int> scale(-1100, 1000);
  for (int i = 0; i < 20000; ++i) {
    double a = std::ldexp(static_cast<double>(whole(rng)), scale(rng) / 2);
    double b = std::ldexp(static_cast<double>(whole(rng) | 1), scale(rng) / 2);
    double quotient = a / b;
    if (std::isinf(quotient)) continue;
    ASSERT_EQ(NearestDouble(Q(a) / Q(b)), quotient) << a << " / " << b;
  }
}

}  // namespace
}  // namespace kurvato
