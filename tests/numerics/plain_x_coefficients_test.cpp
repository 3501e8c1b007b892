#include "numerics/plain_x_coefficients.h"

#include <gtest/gtest.h>

#include "numerics/least_squares_reference.h"
#include "numerics/polynomial_fit.h"
#include "support/builds.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::PointSet;
using testing::Q;

Q NormalisedForm(const FitResult& fit, Real X) {
  Q xn = Q(X.ToDouble()) / Q(fit.Xavg.ToDouble()), y = 0, power = 1;
  for (int k = 1; k <= fit.NumTerms; ++k) {
    y += Q(fit.A[k].ToDouble()) * power;
    power *= xn;
  }
  return y * Q(fit.Favg.ToDouble());
}

PointSet NegativeX() {
  PointSet p;
  for (int i = 1; i <= 9; ++i) p.Add(-0.37 * i, 2 + 0.3 * i * i - 0.01 * i * i * i);
  return p;
}

// At every data X, the expansion in plain X equals the normalised form
// exactly; rounded to doubles, within the rounding of each coefficient.
TEST(PlainXCoefficients, EqualTheNormalisedFormAtEveryDataX) {
  const struct {
    const char* name;
    PointSet points;
    int order;
  } cases[] = {{"noisy sample order 8", testing::NoisySample(), 8},
               {"wave of 300 points order 14", testing::WaveOf300Points(), 14},
               {"negative X", NegativeX(), 3}};
  for (const auto& b : kBothBuilds) {
    for (const auto& tc : cases) {
      SCOPED_TRACE(std::string(b.name) + " " + tc.name);
      const PointSet& p = tc.points;
      PolynomialFit fit =
          FitPolynomial(b.build(), p.X, p.Fx, p.N, static_cast<std::int16_t>(tc.order + 1));
      ASSERT_TRUE(fit.Fitted());
      std::vector<mpq_class> exact = ExactPlainXCoefficients(fit.result);
      std::vector<std::optional<double>> rounded = PlainXCoefficients(fit.result);
      ASSERT_EQ(exact.size(), static_cast<std::size_t>(tc.order + 1));
      ASSERT_EQ(rounded.size(), exact.size());
      for (int i = 1; i <= p.N; ++i) {
        Q x(p.X[i].ToDouble()), sum = 0, fromRounded = 0, bound = 0, power = 1;
        for (std::size_t k = 0; k < exact.size(); ++k) {
          ASSERT_TRUE(rounded[k]);
          sum += exact[k] * power;
          fromRounded += Q(*rounded[k]) * power;
          bound += abs(exact[k] * power) * testing::Pow2(-53);
          power *= x;
        }
        Q normalised = NormalisedForm(fit.result, p.X[i]);
        ASSERT_EQ(sum, normalised) << "point " << i;
        ASSERT_LE(abs(fromRounded - normalised), bound) << "point " << i;
      }
    }
  }
}

TEST(PlainXCoefficients, ALineAndACoefficientBeyondDouble) {
  FitResult line;
  line.NumTerms = 2;
  line.Xavg = Real::FromInt(2);
  line.Favg = Real::FromInt(4);
  line.A[1] = Real::FromInt(0);
  line.A[2] = Real::FromInt(1);
  EXPECT_EQ(PlainXCoefficients(line), (std::vector<std::optional<double>>{0.0, 2.0}));

  FitResult steep;
  steep.NumTerms = 15;
  steep.Xavg = Real::FromDouble(1e-30);
  steep.Favg = Real::FromInt(1);
  for (int k = 1; k <= 15; ++k) steep.A[k] = Real::FromInt(1);
  std::vector<std::optional<double>> c = PlainXCoefficients(steep);
  EXPECT_EQ(c[0], 1.0);
  EXPECT_TRUE(c[10]);   // 1e300
  EXPECT_FALSE(c[11]);  // 1e330
  EXPECT_FALSE(c[14]);

  FitResult unnormalised = line;
  unnormalised.Xavg = Real();
  EXPECT_THROW(PlainXCoefficients(unnormalised), std::invalid_argument);
}

}  // namespace
}  // namespace kurvato
