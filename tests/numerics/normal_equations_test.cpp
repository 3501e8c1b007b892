#include "numerics/normal_equations.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numerics/lane_kernels.h"

namespace kurvato {
namespace {

// The normal equations as one way formed them, or nothing when it overflowed.
struct Outcome {
  bool overflow = false;
  TermMatrix matrix;
  CoefArray vector;
};

template <typename Form>
Outcome Formed(Form form) {
  Outcome o;
  try {
    form(o.matrix, o.vector);
  } catch (const RealOverflow&) {
    o.overflow = true;
  }
  return o;
}

Outcome Reference(const PointPowers& powers, const PointArray& fn, int n, int t) {
  return Formed([&](TermMatrix& m, CoefArray& v) {
    ReferenceNormalEquations(powers, fn, m, v, static_cast<std::int16_t>(n),
                             static_cast<std::int16_t>(t));
  });
}

Outcome ByUnit(VectorUnit unit, const PointPowers& powers, const PointArray& fn, int n, int t) {
  return Formed([&](TermMatrix& m, CoefArray& v) {
    BuildNormalEquations(powers, fn, m, v, static_cast<std::int16_t>(n),
                         static_cast<std::int16_t>(t), unit);
  });
}

// From the points' rows, as the fit hands them over.
Outcome FromRows(VectorUnit unit, const PointPowers& powers, const PointArray& fn, int n, int t) {
  std::vector<double> rows(kLanePoints * kLaneRowWidth, 0.0);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < t; ++k) rows[i * kLaneRowWidth + k] = powers[i + 1][k + 1].ToDouble();
    rows[i * kLaneRowWidth + t] = fn[i + 1].ToDouble();
  }
  return Formed([&](TermMatrix& m, CoefArray& v) {
    NormalEquationsOfRows(rows.data(), m, v, static_cast<std::int16_t>(n),
                          static_cast<std::int16_t>(t), unit);
  });
}

std::uint64_t Bits(Real r) {
  return std::bit_cast<std::uint64_t>(r.ToDouble());
}

// Every element bit for bit, the sign of a zero included.
void ExpectSame(const Outcome& want, const Outcome& got, int t) {
  ASSERT_EQ(want.overflow, got.overflow);
  if (want.overflow) return;
  for (int k = 1; k <= t; ++k) {
    for (int l = 1; l <= t; ++l) {
      ASSERT_EQ(Bits(want.matrix[k][l]), Bits(got.matrix[k][l]))
          << "[" << k << "][" << l << "] " << std::hexfloat << want.matrix[k][l].ToDouble() << " "
          << got.matrix[k][l].ToDouble();
    }
    ASSERT_EQ(Bits(want.vector[k]), Bits(got.vector[k]))
        << "[" << k << "] " << std::hexfloat << want.vector[k].ToDouble() << " "
        << got.vector[k].ToDouble();
  }
}

// The kinds of data a fit meets, and the ones that reach the edges of the
// arithmetic: halfway cases on whole numbers, products below the range of
// Real, values beyond what the vector lanes can bound, overflow.
enum class Kind {
  kWave,
  kRandom,
  kWholeNumbers,
  kSmallWholeNumbers,
  kTiny,
  kNearTheBottom,
  kLarge,
  kHuge
};

struct Data {
  PointPowers powers;
  PointArray fn;
};

// A random Real of 40 random bits in [2^e, 2^(e+1)), either sign.
Real RandomReal(std::mt19937_64& gen, int e) {
  std::uint64_t m = (std::uint64_t{1} << 39) | (gen() & ((std::uint64_t{1} << 39) - 1));
  double v = std::ldexp(static_cast<double>(m), e - 39);
  return Real::Exact(gen() % 2 ? -v : v);
}

Data MakeData(Kind kind, int n, int t, unsigned seed) {
  std::mt19937_64 gen(seed);
  Data d;
  PointArray xn;
  for (int i = 1; i <= n; ++i) {
    switch (kind) {
      case Kind::kWave: {
        // As the fit normalises: Xn = X / Xavg with Xavg = 0.2, Fn about 1.
        Real x = Real::FromDouble(-0.8 + 2.0 * (i - 1) / std::max(n - 1, 1));
        xn[i] = x / Real::FromDouble(0.2);
        d.fn[i] = Real::FromDouble(1 + 0.5 * std::sin(i * 0.02) + 0.03 * std::cos(i * 7.7));
        break;
      }
      case Kind::kRandom:
        xn[i] = RandomReal(gen, static_cast<int>(gen() % 4) - 2);
        d.fn[i] = RandomReal(gen, static_cast<int>(gen() % 6) - 3);
        break;
      case Kind::kWholeNumbers:
        // Xn = i / mean as for X = 1..n; F(x) whole numbers over their mean.
        xn[i] = Real::FromInt(i) / Real::FromDouble((n + 1) / 2.0);
        d.fn[i] = Real::FromInt(static_cast<long long>(gen() % 2000)) / Real::FromInt(997);
        break;
      case Kind::kSmallWholeNumbers:
        // Exact products and sums, many of them halfway, and many zeros.
        xn[i] = Real::FromInt(static_cast<long long>(gen() % 11) - 5);
        d.fn[i] = Real::FromInt(static_cast<long long>(gen() % 2001) - 1000);
        break;
      case Kind::kTiny:
        // High powers and their products fall below 2^-128.
        xn[i] = RandomReal(gen, -static_cast<int>(gen() % 20) - 1);
        d.fn[i] = RandomReal(gen, -static_cast<int>(gen() % 60));
        break;
      case Kind::kNearTheBottom: {
        // Not powers: every entry on its own. Every third row lies wholly
        // above 2^-44 (its products stay in range); in the others the even
        // columns and Fn lie near 2^-64, so that their products fall below
        // 2^-128 about half the time, and so do whole sums of them.
        bool high = i % 3 == 0;
        auto exponent = [&](bool low) {
          return low && !high ? -58 - static_cast<int>(gen() % 13)
                              : -30 - static_cast<int>(gen() % 15);
        };
        for (int k = 1; k <= t; ++k) d.powers[i][k] = RandomReal(gen, exponent(k % 2 == 0));
        d.fn[i] = RandomReal(gen, exponent(true));
        break;
      }
      case Kind::kLarge:
        // Beyond 2^58 somewhere, most products still in range.
        xn[i] = RandomReal(gen, static_cast<int>(gen() % 6));
        d.fn[i] = RandomReal(gen, static_cast<int>(gen() % 64));
        break;
      case Kind::kHuge:
        // Sums and products beyond the range of Real.
        xn[i] = RandomReal(gen, 4 + static_cast<int>(gen() % 6));
        d.fn[i] = RandomReal(gen, static_cast<int>(gen() % 20));
        break;
    }
  }
  // The powers as the fit forms them; one that would overflow stays at its
  // predecessor, which is data all the same.
  if (kind == Kind::kNearTheBottom) return d;
  for (int i = 1; i <= n; ++i) {
    d.powers[i][1] = Real::FromInt(1);
    for (int k = 2; k <= t; ++k) {
      try {
        d.powers[i][k] = d.powers[i][k - 1] * xn[i];
      } catch (const RealOverflow&) {
        d.powers[i][k] = d.powers[i][k - 1];
      }
    }
  }
  return d;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kWave:
      return "wave";
    case Kind::kRandom:
      return "random";
    case Kind::kWholeNumbers:
      return "whole numbers";
    case Kind::kSmallWholeNumbers:
      return "small whole numbers";
    case Kind::kTiny:
      return "tiny";
    case Kind::kNearTheBottom:
      return "near the bottom";
    case Kind::kLarge:
      return "large";
    case Kind::kHuge:
      return "huge";
  }
  return "?";
}

// True when some product of the table is exactly halfway between two Reals,
// so that the case reaches the halfway path.
bool HasHalfwayProduct(const Data& d, int n, int t) {
  for (int i = 1; i <= n; ++i) {
    for (int k = 1; k <= t; ++k) {
      for (int l = k; l <= t + 1; ++l) {
        double a = d.powers[i][k].ToDouble();
        double b = l <= t ? d.powers[i][l].ToDouble() : d.fn[i].ToDouble();
        double p = a * b;
        if (std::fma(a, b, -p) == 0 && (std::bit_cast<std::uint64_t>(p) & 0x1FFF) == 0x1000 &&
            std::fabs(p) >= 0x1p-128) {
          return true;
        }
      }
    }
  }
  return false;
}

// Every unit this CPU can run gives the reference's sums bit for bit, and the
// same overflow, for every size and order a fit can have, from the power table
// and from the rows the fit forms.
TEST(NormalEquations, EveryUnitGivesTheReferenceSums) {
  const int sizes[] = {1, 2, 3, 5, 16, 17, 64, 299, 300};
  const int terms[] = {1, 2, 3, 4, 5, 6, 8, 9, 12, 13, 15};
  const Kind kinds[] = {
      Kind::kWave, Kind::kRandom,        Kind::kWholeNumbers, Kind::kSmallWholeNumbers,
      Kind::kTiny, Kind::kNearTheBottom, Kind::kLarge,        Kind::kHuge};
  std::vector<VectorUnit> units = AvailableVectorUnits();
  ASSERT_EQ(units.front(), VectorUnit::kScalar);
  int overflows = 0, halfway = 0, compared = 0;
  unsigned seed = 1;
  for (Kind kind : kinds) {
    for (int n : sizes) {
      for (int t : terms) {
        for (int rep = 0; rep < 4; ++rep, ++seed) {
          SCOPED_TRACE(std::string(KindName(kind)) + " n=" + std::to_string(n) +
                       " terms=" + std::to_string(t) + " seed=" + std::to_string(seed));
          Data d = MakeData(kind, n, t, seed);
          Outcome want = Reference(d.powers, d.fn, n, t);
          overflows += want.overflow;
          halfway += HasHalfwayProduct(d, n, t);
          for (VectorUnit unit : units) {
            SCOPED_TRACE(VectorUnitName(unit));
            ExpectSame(want, ByUnit(unit, d.powers, d.fn, n, t), t);
            ExpectSame(want, FromRows(unit, d.powers, d.fn, n, t), t);
            ++compared;
          }
          // The way a fit takes.
          ExpectSame(want, ByUnit(ChosenVectorUnit(), d.powers, d.fn, n, t), t);
        }
      }
    }
  }
  // The table reaches the edges it was made for.
  EXPECT_GT(overflows, 20);
  EXPECT_GT(halfway, 100);
  EXPECT_GT(compared, 0);
}

// Halfway products and sums in some lanes of a vector, ordinary ones in the
// others: each lane is rounded on its own.
TEST(NormalEquations, HalfwayInOneLaneRoundsThatLaneAlone) {
  const Real one = Real::FromInt(1);
  const Real ulp = Real::Exact(0x1p-39);
  // (1 + 2^-39)(1 + 2^-39) = 1 + 2^-38 + 2^-78: just past halfway goes up;
  // (1 + 2^-39) * 3 = 3 + 3 * 2^-39 is halfway: to even.
  const Real values[] = {one + ulp, Real::FromInt(3), Real::Exact(1.5), one, Real::FromInt(-7)};
  for (VectorUnit unit : AvailableVectorUnits()) {
    SCOPED_TRACE(VectorUnitName(unit));
    for (int t = 1; t <= 5; ++t) {
      for (int n = 1; n <= 3; ++n) {
        PointPowers powers;
        PointArray fn;
        for (int i = 1; i <= n; ++i) {
          for (int k = 1; k <= t; ++k) powers[i][k] = values[(i + k) % 5];
          fn[i] = values[(i * 3) % 5];
        }
        Outcome want = Reference(powers, fn, n, t);
        ExpectSame(want, ByUnit(unit, powers, fn, n, t), t);
      }
    }
  }
}

TEST(NormalEquations, CountsOutsideTheTableAreRefused) {
  PointPowers powers;
  PointArray fn;
  TermMatrix m;
  CoefArray v;
  EXPECT_THROW(ReferenceNormalEquations(powers, fn, m, v, kMaxPoints + 1, 2), std::out_of_range);
  for (VectorUnit unit : AvailableVectorUnits()) {
    EXPECT_THROW(BuildNormalEquations(powers, fn, m, v, kMaxPoints + 1, 2, unit),
                 std::out_of_range);
    EXPECT_THROW(BuildNormalEquations(powers, fn, m, v, 2, kMaxTerms + 1, unit), std::out_of_range);
  }
}

}  // namespace
}  // namespace kurvato
