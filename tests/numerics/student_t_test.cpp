#include "numerics/student_t.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kurvato {
namespace {

// One-sided quantiles as printed tables give them, to three decimals.
TEST(StudentT, QuantilesOfThePrintedTable) {
  const struct {
    int dof;
    double p90, p95, p975, p995, p9995;
  } table[] = {
      {1, 3.078, 6.314, 12.706, 63.657, 636.619}, {2, 1.886, 2.920, 4.303, 9.925, 31.599},
      {3, 1.638, 2.353, 3.182, 5.841, 12.924},    {5, 1.476, 2.015, 2.571, 4.032, 6.869},
      {10, 1.372, 1.812, 2.228, 3.169, 4.587},    {20, 1.325, 1.725, 2.086, 2.845, 3.850},
      {30, 1.310, 1.697, 2.042, 2.750, 3.646},    {60, 1.296, 1.671, 2.000, 2.660, 3.460},
      {120, 1.289, 1.658, 1.980, 2.617, 3.373},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.dof);
    EXPECT_NEAR(StudentTQuantile(0.90, row.dof), row.p90, 5e-4);
    EXPECT_NEAR(StudentTQuantile(0.95, row.dof), row.p95, 5e-4);
    EXPECT_NEAR(StudentTQuantile(0.975, row.dof), row.p975, 5e-4);
    EXPECT_NEAR(StudentTQuantile(0.995, row.dof), row.p995, 5e-4);
    EXPECT_NEAR(StudentTQuantile(0.9995, row.dof), row.p9995, 5e-4);
    EXPECT_NEAR(StudentTQuantile(0.025, row.dof), -row.p975, 5e-4);
  }
}

// Where the quantile has a closed form, to the last few bits; in the far tail
// 1 - level keeps fewer digits.
TEST(StudentT, ClosedFormsForOneAndTwoDegrees) {
  const struct {
    double p, relative;
  } cases[] = {{0.51, 1e-13},  {0.6, 1e-13}, {0.75, 1e-13}, {0.9, 1e-13},     {0.975, 1e-13},
               {0.999, 1e-12}, {0.3, 1e-13}, {0.01, 1e-13}, {0.9999999, 1e-9}};
  for (const auto& [p, relative] : cases) {
    SCOPED_TRACE(p);
    double cauchy = std::tan(std::numbers::pi * (p - 0.5));
    EXPECT_NEAR(StudentTQuantile(p, 1), cauchy, relative * std::fabs(cauchy));
    double two = (2 * p - 1) / std::sqrt(2 * p * (1 - p));
    EXPECT_NEAR(StudentTQuantile(p, 2), two, relative * std::fabs(two));
  }
  EXPECT_EQ(StudentTQuantile(0.5, 7), 0);
}

// The quantile inverts the probability, and many degrees of freedom come
// close to the normal distribution's z = 1.959963984540054, plus (z^3 + z) / 4
// dof as its expansion says.
TEST(StudentT, QuantileInvertsTheProbability) {
  for (int dof : {1, 2, 3, 4, 7, 8, 31, 150, 299}) {
    for (double level : {0.5, 0.9, 0.95, 0.99, 0.999}) {
      double t = StudentTCentralQuantile(level, dof);
      EXPECT_NEAR(StudentTCentralProbability(t, dof), level, 1e-14) << dof << " " << level;
    }
  }
  const double z = 1.959963984540054;
  EXPECT_NEAR(StudentTCentralQuantile(0.95, 100000), z + (z * z * z + z) / 400000, 1e-9);
  EXPECT_EQ(StudentTCentralProbability(0, 3), 0);
  EXPECT_EQ(StudentTCentralProbability(INFINITY, 3), 1);
}

TEST(StudentT, RefusesWhatHasNoQuantile) {
  for (double level : {0.0, 1.0, -0.5, 1.5, std::nan("")}) {
    EXPECT_THROW(StudentTCentralQuantile(level, 5), std::invalid_argument) << level;
  }
  EXPECT_THROW(StudentTCentralQuantile(0.95, 0), std::invalid_argument);
  EXPECT_THROW(StudentTQuantile(1.0, 3), std::invalid_argument);
  EXPECT_THROW(StudentTCentralProbability(-1, 3), std::invalid_argument);
}

}  // namespace
}  // namespace kurvato
