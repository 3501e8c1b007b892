#include "numerics/gauss_jordan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numerics/exact_replay.h"
#include "support/needs_gmp.h"

namespace kurvato {
namespace {

using Rows = std::vector<std::vector<double>>;

TermMatrix MakeMatrix(const Rows& rows) {
  TermMatrix m;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      m[static_cast<int>(r + 1)][static_cast<int>(c + 1)] = Real::Exact(rows[r][c]);
    }
  }
  return m;
}

CoefArray MakeVector(const std::vector<double>& values) {
  CoefArray v;
  for (std::size_t i = 0; i < values.size(); ++i)
    v[static_cast<int>(i + 1)] = Real::Exact(values[i]);
  return v;
}

struct SolveCase {
  const char* name;
  Rows matrix;
  std::vector<double> y;
  std::vector<double> solution;  // empty: singular
  Rows inverse;
  int singularStep;  // the step whose search found only zeros, 0 for none
};

const SolveCase kSolveCases[] = {
    {"OneByOne", {{4}}, {2}, {0.5}, {{0.25}}, 0},
    {"OneByOneZero", {{0}}, {2}, {}, {}, 1},
    // The normal matrix of a first-order fit to points with one X.
    {"AllEqualTwo", {{3, 3}, {3, 3}}, {1, 2}, {}, {}, 2},
    {"AllEqualThree", {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, {1, 2, 3}, {}, {}, 2},
    // Row 1, column 2 is the first pivot: the rows change places, and the
    // column exchange at the end gives back the inverse, the matrix itself.
    {"Exchange", {{0, 1}, {1, 0}}, {1, 2}, {2, 1}, {{0, 1}, {1, 0}}, 0},
    {"Diagonal",
     {{2, 0, 0}, {0, 8, 0}, {0, 0, -4}},
     {1, 1, 1},
     {0.5, 0.125, -0.25},
     {{0.5, 0, 0}, {0, 0.125, 0}, {0, 0, -0.25}},
     0},
    {"Triangular", {{1, 2}, {0, 4}}, {5, 8}, {1, 2}, {{1, -0.5}, {0, 0.25}}, 0},
};

void PrintTo(const SolveCase& tc, std::ostream* os) {
  *os << tc.name;
}

class SolveTable : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTable, SolvesOrReportsSingular) {
  const SolveCase& tc = GetParam();
  for (VectorUnit unit : AvailableVectorUnits()) {
    SCOPED_TRACE(VectorUnitName(unit));
    auto n = static_cast<std::int16_t>(tc.matrix.size());
    TermMatrix a = MakeMatrix(tc.matrix);
    CoefArray c = MakeVector({-7, -7, -7});  // must survive a failure
    const CoefArray y = MakeVector(tc.y);
    SolveOutcome outcome = GaussJordanSolve(a, y, c, n, unit);
    EXPECT_EQ(outcome.singularStep, tc.singularStep);
    EXPECT_EQ(y, MakeVector(tc.y));

    if (tc.solution.empty()) {
      EXPECT_FALSE(outcome.Solved());
      EXPECT_EQ(c, MakeVector({-7, -7, -7}));
      continue;
    }
    EXPECT_TRUE(outcome.Solved());
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(c[i].ToDouble(), tc.solution[i - 1]) << "c" << i;
      for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(a[i][k].ToDouble(), tc.inverse[i - 1][k - 1]) << "inverse " << i << "," << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GaussJordan, SolveTable, ::testing::ValuesIn(kSolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What one unit made of a system: the step it found singular, or the inverse
// and the solution, or an overflow.
struct Solved {
  bool overflow = false;
  SolveOutcome outcome;
  TermMatrix inverse;
  CoefArray solution;
};

Solved SolveWith(VectorUnit unit, TermMatrix a, const CoefArray& y, int n) {
  Solved s;
  try {
    s.outcome = GaussJordanSolve(a, y, s.solution, static_cast<std::int16_t>(n), unit);
    if (s.outcome.Solved()) s.inverse = a;
  } catch (const RealOverflow&) {
    s.overflow = true;
  }
  return s;
}

std::uint64_t Bits(Real r) {
  return std::bit_cast<std::uint64_t>(r.ToDouble());
}

// Every unit gives the scalar way's inverse and solution bit for bit, the same
// singular step and the same overflow: on random Reals, on small whole numbers
// (whose products and differences are often exact and halfway), on matrices
// with repeated rows (singular at some step), on values near the top of the
// range whose differences leave it, on a right-hand side that the quotients
// by tiny pivots carry beyond it, and on values whose products fall below it.
TEST(GaussJordan, EveryUnitSolvesAsTheScalarWay) {
  enum class Kind { kRandom, kWholeNumbers, kRepeatedRows, kNearTheTop, kHugeRightSide, kTiny };
  const Kind kinds[] = {Kind::kRandom,     Kind::kWholeNumbers,  Kind::kRepeatedRows,
                        Kind::kNearTheTop, Kind::kHugeRightSide, Kind::kTiny};
  std::mt19937_64 gen(7);
  auto random = [&](int e) {
    std::uint64_t m = (std::uint64_t{1} << 39) | (gen() & ((std::uint64_t{1} << 39) - 1));
    double v = std::ldexp(static_cast<double>(m), e - 39);
    return Real::Exact(gen() % 2 ? -v : v);
  };
  int singular = 0, overflows = 0, compared = 0;
  for (Kind kind : kinds) {
    for (int n = 1; n <= kMaxTerms; ++n) {
      for (int rep = 0; rep < 12; ++rep) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) + " n=" + std::to_string(n) +
                     " rep=" + std::to_string(rep));
        TermMatrix a;
        CoefArray y;
        for (int r = 1; r <= n; ++r) {
          for (int k = 1; k <= n; ++k) {
            switch (kind) {
              case Kind::kRandom:
              case Kind::kRepeatedRows:
                a[r][k] = random(static_cast<int>(gen() % 8) - 4);
                break;
              case Kind::kWholeNumbers:
                a[r][k] = Real::FromInt(static_cast<long long>(gen() % 9) - 4);
                break;
              case Kind::kNearTheTop:
                a[r][k] = random(126 - static_cast<int>(gen() % 3));
                break;
              case Kind::kHugeRightSide:
                a[r][k] = random(-100 - static_cast<int>(gen() % 20));
                break;
              case Kind::kTiny:
                a[r][k] = random(-static_cast<int>(gen() % 120));
                break;
            }
          }
          y[r] = kind == Kind::kWholeNumbers    ? Real::FromInt(static_cast<long long>(gen() % 7))
                 : kind == Kind::kHugeRightSide ? random(100 + static_cast<int>(gen() % 20))
                                                : random(static_cast<int>(gen() % 4));
        }
        if (kind == Kind::kRepeatedRows && n > 1) a[n] = a[1 + static_cast<int>(gen() % (n - 1))];
        Solved want = SolveWith(VectorUnit::kScalar, a, y, n);
        singular += !want.overflow && !want.outcome.Solved();
        overflows += want.overflow;
        for (VectorUnit unit : AvailableVectorUnits()) {
          SCOPED_TRACE(VectorUnitName(unit));
          Solved got = SolveWith(unit, a, y, n);
          ASSERT_EQ(got.overflow, want.overflow);
          ASSERT_EQ(got.outcome.singularStep, want.outcome.singularStep);
          for (int r = 1; r <= n; ++r) {
            ASSERT_EQ(Bits(got.solution[r]), Bits(want.solution[r])) << "c" << r;
            for (int k = 1; k <= n; ++k) {
              ASSERT_EQ(Bits(got.inverse[r][k]), Bits(want.inverse[r][k]))
                  << "[" << r << "][" << k << "]";
            }
          }
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(singular, 10);
  EXPECT_GT(overflows, 10);
  EXPECT_GT(compared, 0);
}

#if KURVATO_HAVE_GMP

using testing::Q;
using testing::QMatrix;
using testing::QVector;
using testing::TieRule;

struct Outcome {
  TermMatrix inverse;
  CoefArray solution;
};

Outcome Replayed(const Rows& rows, const std::vector<double>& y, TieRule ties) {
  int n = static_cast<int>(rows.size());
  QMatrix a = testing::SquareMatrix(n);
  QVector qy(n + 1), c;
  for (int r = 1; r <= n; ++r) {
    for (int k = 1; k <= n; ++k) a[r][k] = Q(rows[r - 1][k - 1]);
    qy[r] = Q(y[r - 1]);
  }
  EXPECT_EQ(testing::ReplaySolve(a, qy, c, n, ties), 0);
  Outcome out;
  for (int r = 1; r <= n; ++r) {
    out.solution[r] = testing::ToReal(c[r]);
    for (int k = 1; k <= n; ++k) out.inverse[r][k] = testing::ToReal(a[r][k]);
  }
  return out;
}

// Matrices whose quotients round: the replay in exact rationals, with the
// search order of the solver, must agree bit for bit. The tie matrix has many
// candidates of equal magnitude, and taking the last of them instead of the
// first gives other last bits; the check of that keeps the case honest.
TEST(GaussJordan, AgreesBitForBitWithExactReplay) {
  const struct {
    const char* name;
    Rows matrix;
    bool tiesMatter;
  } cases[] = {
      {"Ties", {{3, -7, 3}, {-7, 3, 7}, {3, 7, -3}}, true},
      {"Hilbert",
       {{1, 1. / 2, 1. / 4, 1. / 8, 1. / 16},
        {3, 1. / 3, 1. / 5, 1. / 7, 1. / 9},
        {1. / 3, 1. / 5, 1. / 7, 1. / 11, 1. / 13},
        {0.1, 0.7, 1.3, 2.9, 3.1},
        {11, 13, 17, 19, 23}},
       false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    int n = static_cast<int>(tc.matrix.size());
    Rows exact = tc.matrix;  // the doubles above made Real first
    for (auto& row : exact)
      for (double& v : row) v = Real::FromDouble(v).ToDouble();
    std::vector<double> y;
    for (int i = 1; i <= n; ++i) y.push_back(i * 1.5 - 2);

    Outcome first = Replayed(exact, y, TieRule::kFirstWins);
    for (VectorUnit unit : AvailableVectorUnits()) {
      SCOPED_TRACE(VectorUnitName(unit));
      TermMatrix a = MakeMatrix(exact);
      CoefArray c;
      ASSERT_TRUE(
          GaussJordanSolve(a, MakeVector(y), c, static_cast<std::int16_t>(n), unit).Solved());
      EXPECT_EQ(a, first.inverse);
      EXPECT_EQ(c, first.solution);
    }
    if (tc.tiesMatter) {
      Outcome last = Replayed(exact, y, TieRule::kLastWins);
      EXPECT_FALSE(last.inverse == first.inverse && last.solution == first.solution);
    }
  }
}

#else

KURVATO_SKIPPED_WITHOUT_GMP(GaussJordan, AgreesBitForBitWithExactReplay)

#endif

}  // namespace
}  // namespace kurvato
