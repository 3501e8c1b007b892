#include "numerics/true_digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/number_forms.h"
#include "numerics/least_squares_reference.h"
#include "numerics/polynomial_fit.h"
#include "support/builds.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::PointSet;
using testing::Q;

TEST(TrueDigits, CountsTheDigitsWithinHalfAUnitOfTheirLastPlace) {
  const struct {
    const char* field;
    Q exact;
    int digits;
  } cases[] = {
      {" 1.0000000000E+00", Q(1), 11},
      {" 5.00000000000000E-0001", Q(1, 2), 15},
      {" 4.6738000000E+01", Q(462417, 10000), 2},  // 46.738 against 46.2417
      {" 4.6738000000E+01", Q(461, 10), 1},
      {" 1.9999000000E+00", Q(20001, 10000), 4},  // true though no digit is the same
      {"-1.2345000000E+02", Q(-12346, 100), 4},
      {" 9.9999999999E-01", Q(1), 10},
      {" 3.3333333333E-01", Q(1, 3), 11},
      {" 3.3333333333E-01", Q(1, 3) + Q("1/100000000000"), 10},
      {"-1.0000000000E+00", Q(1), 0},  // the wrong sign
      {" 1.0000000000E+01", Q(1), 0},  // the wrong decade
      {" 0.0000000000E+00", Q(0), 11},
      {" 0.0000000000E+00", Q(1, 1000000), 0},
      {" 1.2000000000E-12", Q(0), 0},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(TrueDigits(tc.field, tc.exact), tc.digits) << tc.field << " against " << tc.exact;
  }
}

TEST(TrueDigits, RefusesWhatIsNotARealField) {
  for (const char* field : {"", "   ", "abc", " 1.0", "1.0E", " 1.0E+x", " E+01", "1.2.3E+00"}) {
    EXPECT_THROW(TrueDigits(field, Q(1)), std::invalid_argument) << field;
  }
}

struct FitAndDigits {
  FitResult fit;
  std::vector<int> digits;
  testing::ReferenceSolution reference;
};

FitAndDigits DigitsOf(const Build& build, const PointSet& p, int order) {
  const auto numTerms = static_cast<std::int16_t>(order + 1);
  PolynomialFit fit = FitPolynomial(build, p.X, p.Fx, p.N, numTerms);
  EXPECT_TRUE(fit.Fitted());
  ExactFit exact = FitExactly(p.X, p.Fx, p.N, numTerms, fit.result.Xavg, fit.result.Favg);
  FitAndDigits r{fit.result, CoefficientTrueDigits(build, fit.result, exact),
                 testing::ReferenceLeastSquares(p, numTerms, fit.result.Xavg, fit.result.Favg)};
  EXPECT_TRUE(r.reference.solved);
  // Against the plain rational solution, digit for digit.
  for (int k = 1; k <= numTerms; ++k) {
    EXPECT_EQ(r.digits[k - 1], TrueDigits(RealField(fit.result.A[k], build), r.reference.A[k]))
        << "A" << k;
  }
  return r;
}

// The noisy sample at order 8: the report's A3 reads -46.74 where the exact
// solution has -46.24, and no coefficient keeps more than a few digits.
TEST(CoefficientTrueDigits, NoisySampleAtOrder8KeepsFewDigits) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    FitAndDigits r = DigitsOf(b.build(), testing::NoisySample(), 8);
    EXPECT_NEAR(r.reference.A[3].get_d(), -46.24, 0.01);
    EXPECT_NEAR(r.fit.A[3].ToDouble(), -46.74, 0.01);
    EXPECT_LE(r.digits[2], 2);
    EXPECT_LE(*std::max_element(r.digits.begin(), r.digits.end()), 4);
  }
}

// 300 points at order 14 lose most digits of the high coefficients.
TEST(CoefficientTrueDigits, WaveOf300PointsAtOrder14) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    FitAndDigits r = DigitsOf(b.build(), testing::WaveOf300Points(), 14);
    EXPECT_LE(*std::min_element(r.digits.begin(), r.digits.end()), 2);
  }
}

// Data whose normalised fit is exact in Real: every written digit is true.
TEST(CoefficientTrueDigits, EveryDigitTrueOfAnExactFit) {
  PointSet p;
  p.Add(-1, 1);
  p.Add(3, 3);  // Xavg = 1, Favg = 2: Fn = 0.75 + 0.25 Xn
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    FitAndDigits r = DigitsOf(b.build(), p, 1);
    EXPECT_EQ(r.digits, std::vector<int>(2, b.build().realDigits));
  }
}

}  // namespace
}  // namespace kurvato
