// The Real operations against exact rational arithmetic: every result must be
// the exact one rounded once to 40 bits (ties to even), 0 below 2^-128, and an
// overflow above the largest Real.
#include "core/real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/build.h"
#include "core/number_reader.h"

#ifdef KURVATO_HAVE_GMP
#include <gmpxx.h>
#endif

#include "support/needs_gmp.h"

namespace kurvato {
namespace {

constexpr double kMax = 0x1.fffffffffep126;

TEST(Real, RangeAndBytes) {
  EXPECT_EQ(Real::Max().ToDouble(), kMax);
  EXPECT_EQ(Real::MinPositive().ToDouble(), 0x1p-128);
  EXPECT_THROW(Real::Max() + Real::Max(), RealOverflow);
  EXPECT_THROW(Real::Max() * Real::FromInt(2), RealOverflow);
  EXPECT_TRUE((Real::MinPositive() / Real::FromInt(2)).IsZero());
  EXPECT_THROW(Real::FromInt(1) / Real(), RealUndefined);
  EXPECT_THROW(Sqrt(Real::FromInt(-1)), RealUndefined);
  // The six-byte image: exponent byte with bias 129, fraction LSB first, sign on top.
  std::uint8_t bytes[6];
  Real::FromInt(1).ToBytes(bytes);
  EXPECT_EQ(bytes[0], 129);
  EXPECT_EQ(bytes[5], 0);
  Real::FromDouble(-0.5).ToBytes(bytes);
  EXPECT_EQ(bytes[0], 128);
  EXPECT_EQ(bytes[5], 0x80);
  for (double d : {1.0, -3.75, 0x1.fffffffffep126, 0x1p-128, 1234567.890625}) {
    Real v = Real::FromDouble(d);
    v.ToBytes(bytes);
    EXPECT_EQ(Real::FromBytes(bytes), v) << d;
  }
  EXPECT_EQ(Trunc(Real::FromDouble(-2.75)), -2);
  EXPECT_EQ(Abs(Real::FromInt(-4)), Real::FromInt(4));
}

TEST(Real, HalfwayResultsRoundToEven) {
  const double ulp = 0x1p-39;  // at 1.0
  Real one = Real::FromInt(1);
  Real half = Real::Exact(ulp / 2);
  // 1 + ulp/2 is halfway between 1 and 1 + ulp: even is 1.
  EXPECT_EQ((one + half).ToDouble(), 1.0);
  // (1 + ulp) + ulp/2 is halfway between 1 + ulp and 1 + 2ulp: even is 1 + 2ulp.
  EXPECT_EQ((Real::Exact(1 + ulp) + half).ToDouble(), 1 + 2 * ulp);
  // Just past halfway goes up, however little past it is: 1 + (ulp/2 + 2^-120).
  EXPECT_EQ((one + (half + Real::Exact(0x1p-120))).ToDouble(), 1.0);  // the inner sum rounds first
  EXPECT_EQ((Real::Exact(1 + ulp) - Real::Exact(ulp / 2 - 0x1p-79)).ToDouble(), 1 + ulp);
  // Whole numbers: (2^40 - 1) + 2^40 = 2^41 - 1 needs 41 bits and is nearest 2^41.
  EXPECT_EQ((Real::FromInt((1LL << 40) - 1) + Real::FromInt(1LL << 40)).ToDouble(),
            2.0 * (1LL << 40));
  // (2^39 + 1) * 3 = 3 * 2^39 + 3 needs 41 bits and lies halfway: to even.
  EXPECT_EQ((Real::FromInt((1LL << 39) + 1) * Real::FromInt(3)).ToDouble(), 3.0 * (1LL << 39) + 4);
}

TEST(Real, WholeNumbersBeyondADoubleRoundOnce) {
  // 2^53 + 2^13 + 1 lies just above halfway between 2^53 and 2^53 + 2^14; through a
  // double it would first become the halfway 2^53 + 2^13 and then go to even, 2^53.
  const long long above = (1LL << 53) + (1LL << 13) + 1;
  EXPECT_EQ(Real::FromInt(above).ToDouble(), 0x1p53 + 0x1p14);
  EXPECT_EQ(Real::FromInt(-above).ToDouble(), -(0x1p53 + 0x1p14));
  EXPECT_EQ(Real::FromInt((1LL << 53) + (1LL << 13)).ToDouble(), 0x1p53);  // halfway: to even
  EXPECT_EQ(Real::FromInt(std::numeric_limits<long long>::max()).ToDouble(), 0x1p63);
  EXPECT_EQ(Real::FromInt(std::numeric_limits<long long>::min()).ToDouble(), -0x1p63);
}

#ifdef KURVATO_HAVE_GMP

// The exact value of a rational rounded to 40 bits, ties to even, or nothing on overflow.
std::optional<double> Round40(const mpq_class& q) {
  if (q == 0) return 0.0;
  bool negative = q < 0;
  mpq_class a = abs(q);
  // Find k with 2^k <= a < 2^(k+1).
  long k = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 2));
  auto pow2 = [](long e) {
    mpq_class p = 1;
    if (e >= 0) {
      mpz_class t;
      mpz_ui_pow_ui(t.get_mpz_t(), 2, static_cast<unsigned long>(e));
      p = t;
    } else {
      mpz_class t;
      mpz_ui_pow_ui(t.get_mpz_t(), 2, static_cast<unsigned long>(-e));
      p = mpq_class(1, 1) / mpq_class(t);
    }
    return p;
  };
  while (a >= pow2(k + 1)) ++k;
  while (a < pow2(k)) --k;
  mpq_class scaled = a * pow2(39 - k);  // in [2^39, 2^40)
  mpz_class m = scaled.get_num() / scaled.get_den();
  mpq_class rest = scaled - mpq_class(m);
  int cmp = ::cmp(rest, mpq_class(1, 2));
  if (cmp > 0 || (cmp == 0 && mpz_odd_p(m.get_mpz_t()))) ++m;
  double r = std::ldexp(m.get_d(), static_cast<int>(k - 39));
  if (r > kMax) return std::nullopt;
  if (r < 0x1p-128) r = 0;
  return negative ? -r : r;
}

mpq_class Exact(Real r) {
  return mpq_class(r.ToDouble());
}

// Random Reals: random 40-bit significands and exponents, with extra weight on
// the ends of the range and on significands near powers of two.
class Operands {
 public:
  explicit Operands(unsigned seed) : gen_(seed) {}
  Real Next(int minExp = -128, int maxExp = 126) {
    std::uint64_t m = (std::uint64_t{1} << 39) | (gen_() & ((std::uint64_t{1} << 39) - 1));
    switch (gen_() % 8) {
      case 0:
        m = std::uint64_t{1} << 39;
        break;  // a power of two
      case 1:
        m = (std::uint64_t{1} << 40) - 1;
        break;  // just below one
      case 2:
        m = (std::uint64_t{1} << 39) + 1;
        break;  // just above one
      default:
        break;
    }
    int e = minExp + static_cast<int>(gen_() % static_cast<unsigned>(maxExp - minExp + 1));
    double v = std::ldexp(static_cast<double>(m), e - 39);
    if (gen_() % 2) v = -v;
    return Real::Exact(v);
  }
  std::mt19937_64& gen() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

template <typename Op, typename ExactOp>
void CheckOperation(const char* name, Op op, ExactOp exact, int minExp, int maxExp) {
  Operands rnd(12345);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    Real a = rnd.Next(minExp, maxExp);
    Real b = rnd.Next(minExp, maxExp);
    if (i % 3 == 0) {
      // Operands of nearby magnitude, where cancellation and ties happen.
      double near = a.ToDouble() * std::ldexp(1.0, static_cast<int>(rnd.gen()() % 90) - 45);
      if (std::fabs(near) < kMax && std::fabs(near) >= 0x1p-128) b = Real::Exact(near);
    }
    std::optional<double> want = exact(Exact(a), Exact(b));
    try {
      Real got = op(a, b);
      ASSERT_TRUE(want.has_value())
          << name << " should overflow: " << a.ToDouble() << ", " << b.ToDouble();
      ASSERT_EQ(got.ToDouble(), *want)
          << name << "(" << std::hexfloat << a.ToDouble() << ", " << b.ToDouble() << ")";
    } catch (const RealOverflow&) {
      ASSERT_FALSE(want.has_value())
          << name << " overflowed wrongly: " << a.ToDouble() << ", " << b.ToDouble();
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(RealExact, AdditionSubtractionMultiplicationDivision) {
  CheckOperation(
      "+", [](Real a, Real b) { return a + b; },
      [](const mpq_class& a, const mpq_class& b) { return Round40(a + b); }, -128, 126);
  CheckOperation(
      "-", [](Real a, Real b) { return a - b; },
      [](const mpq_class& a, const mpq_class& b) { return Round40(a - b); }, -128, 126);
  CheckOperation(
      "*", [](Real a, Real b) { return a * b; },
      [](const mpq_class& a, const mpq_class& b) { return Round40(a * b); }, -70, 70);
  CheckOperation(
      "/", [](Real a, Real b) { return a / b; },
      [](const mpq_class& a, const mpq_class& b) { return Round40(a / b); }, -70, 70);
}

TEST(RealExact, TiesFromIntegerData) {
  // Sums and products of whole numbers land exactly halfway again and again.
  std::mt19937_64 gen(7);
  for (int i = 0; i < 100000; ++i) {
    long long a = static_cast<long long>(gen() % (1ULL << 41)) - (1LL << 40);
    long long b = static_cast<long long>(gen() % (1ULL << 41)) - (1LL << 40);
    Real ra = Real::FromInt(a), rb = Real::FromInt(b);
    ASSERT_EQ(ra.ToDouble(), *Round40(mpq_class(static_cast<double>(a)))) << a;
    ASSERT_EQ((ra + rb).ToDouble(), *Round40(Exact(ra) + Exact(rb))) << a << " " << b;
    ASSERT_EQ((ra * rb).ToDouble(), *Round40(Exact(ra) * Exact(rb))) << a << " " << b;
  }
}

TEST(RealExact, SquareRoot) {
  Operands rnd(99);
  for (int i = 0; i < 100000; ++i) {
    Real a = Abs(rnd.Next());
    Real got = Sqrt(a);
    // got is right when (got - ulp/2)^2 < a < (got + ulp/2)^2; no ties exist.
    mpq_class g = Exact(got);
    int exp = 0;
    std::frexp(got.ToDouble(), &exp);
    mpq_class halfUlp(std::ldexp(1.0, exp - 41));
    mpq_class lo = g - halfUlp, hi = g + halfUlp;
    ASSERT_LT(lo * lo, Exact(a)) << std::hexfloat << a.ToDouble();
    ASSERT_GT(hi * hi, Exact(a)) << std::hexfloat << a.ToDouble();
  }
}

TEST(RealExact, ExtendedStoresRoundOnce) {
  std::mt19937_64 gen(3);
  for (int i = 0; i < 100000; ++i) {
    Extended e =
        ldexpl(static_cast<Extended>(gen() | (1ULL << 63)), static_cast<int>(gen() % 200) - 163);
    if (gen() % 2) e = -e;
    std::optional<double> want = Round40(mpq_class(0));
    // mpq from a long double: split into two doubles exactly.
    double hi = static_cast<double>(e);
    double lo = static_cast<double>(e - hi);
    want = Round40(mpq_class(hi) + mpq_class(lo));
    try {
      ASSERT_EQ(Real::FromExtended(e).ToDouble(), *want) << std::hexfloat << static_cast<double>(e);
    } catch (const RealOverflow&) {
      ASSERT_FALSE(want.has_value());
    }
  }
}

mpq_class DecimalExact(const std::string& digits, int exp10) {
  mpq_class q{mpz_class(digits)};
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exp10)));
  if (exp10 >= 0) return mpq_class(q * mpq_class(p));
  return mpq_class(q / mpq_class(p));
}

TEST(RealExact, DecimalTokensReadToTheNearestReal) {
  std::mt19937_64 gen(11);
  const Build& b87 = CoprocessorBuild();
  for (int i = 0; i < 30000; ++i) {
    int n = 1 + static_cast<int>(gen() % 30);
    std::string digits;
    for (int k = 0; k < n; ++k) digits.push_back(static_cast<char>('0' + gen() % 10));
    if (digits[0] == '0') digits[0] = '1';
    int exp10 = static_cast<int>(gen() % 90) - 45 - n;
    std::string token = digits + "E" + std::to_string(exp10);
    Real got;
    bool ok = ParseRealToken(token, b87, got);
    std::optional<double> want = Round40(DecimalExact(digits, exp10));
    ASSERT_EQ(ok, want.has_value()) << token;
    if (ok) {
      ASSERT_EQ(got.ToDouble(), *want) << token;
    }
  }
  // Halfway cases written out in decimal: 1 + 2^-40 exactly, and just beyond it.
  Real r;
  ASSERT_TRUE(ParseRealToken("1.0000000000009094947017729282379150390625", b87, r));
  EXPECT_EQ(r.ToDouble(), 1.0);
  ASSERT_TRUE(ParseRealToken("1.0000000000009094947017729282379150390626", b87, r));
  EXPECT_EQ(r.ToDouble(), 1.0 + 0x1p-39);
  ASSERT_TRUE(ParseRealToken("-1.0000000000027284841053187847137451171875", b87, r));
  EXPECT_EQ(r.ToDouble(), -(1.0 + 0x1p-38));  // 1 + 3 * 2^-40: halfway, to even
}

#else

KURVATO_SKIPPED_WITHOUT_GMP(RealExact, AdditionSubtractionMultiplicationDivision)
KURVATO_SKIPPED_WITHOUT_GMP(RealExact, TiesFromIntegerData)
KURVATO_SKIPPED_WITHOUT_GMP(RealExact, SquareRoot)
KURVATO_SKIPPED_WITHOUT_GMP(RealExact, ExtendedStoresRoundOnce)
KURVATO_SKIPPED_WITHOUT_GMP(RealExact, DecimalTokensReadToTheNearestReal)

#endif

}  // namespace
}  // namespace kurvato
