// LsqFit, Zap and Interpolate driven through the whole program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/number_forms.h"
#include "support/point_scripts.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::ValueText;

// "K", automatic sequence, the given points.
std::string TypePoints(const std::vector<double>& x, const std::vector<double>& f) {
  std::string keys = "KA";
  for (std::size_t i = 0; i < x.size(); ++i) {
    keys += ValueText(x[i]) + "{Enter}" + ValueText(f[i]) + "{Enter}";
    keys += i + 1 < x.size() ? "Y" : "N";
  }
  return keys;
}

TEST(NumericsScenario, ZapTakesBothOrdersFromOneLine) {
  std::vector<double> x, f;
  for (int i = 1; i <= 9; ++i) {
    x.push_back(i * i);
    f.push_back(2 * i * i);
  }
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    sc.Run(TypePoints(x, f) + "ZB5 7{Enter}");
    const Workspace& ws = sc.ws();
    EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
    EXPECT_TRUE(sc.ScreenHas("Smoothing Complete!")) << sc.Dump();
    // A window of w squares about c averages to c^2 + (w^2 - 1)/12: F(x) with
    // 5 points, X with 7.
    EXPECT_NEAR(ws.Fx[4].ToDouble(), 2 * (16 + 2), 1e-9);
    EXPECT_NEAR(ws.X[4].ToDouble(), 16 + 4, 1e-9);
    EXPECT_NEAR(ws.X[3].ToDouble(), 9 + 2, 1e-9);  // the 5-point window near the end
    EXPECT_TRUE(ws.HaveData);
  }
}

// The order dialogue sorts first, fits, and keeps an earlier fit when a later
// one is refused. Each run starts the program afresh, so each types the data.
TEST(NumericsScenario, LsqFitSortsFitsAndKeepsAFitWhenRefused) {
  std::vector<double> x, f;
  for (int i = 20; i >= 1; --i) {
    x.push_back(i);
    f.push_back(std::round((100 + 50 * std::sin(i * 0.3) + 3 * std::cos(i * 7.7)) * 100) / 100);
  }
  const std::string data = TypePoints(x, f);
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sorted(b.build());
    sorted.Run(data + "L0{Enter}");
    EXPECT_FALSE(sorted.ws().HaveFit);
    for (int i = 1; i <= 20; ++i) {
      ASSERT_EQ(sorted.ws().X[i], Real::FromInt(i));
      ASSERT_EQ(sorted.ws().Fx[i], Real::FromDouble(f[static_cast<std::size_t>(20 - i)]));
    }

    // The report asks whether to show the points: N.
    testing::Scenario fitted(b.build());
    fitted.Run(data + "L2{Enter}N");
    EXPECT_TRUE(fitted.ws().HaveFit) << fitted.Dump();
    EXPECT_TRUE(fitted.ScreenHas("Correlation coefficient is")) << "the report" << fitted.Dump();

    testing::Scenario refused(b.build());
    refused.Run(data + "L2{Enter}NL11{Enter}");
    const Workspace& ws = refused.ws();
    EXPECT_TRUE(refused.ScreenHas("Error: LsqFit of order 11 lost all accuracy, use lower order"))
        << refused.Dump();
    EXPECT_FALSE(refused.ScreenHas("Coefficient                Errors")) << "no report";
    EXPECT_TRUE(ws.HaveFit);
    EXPECT_EQ(ws.A, fitted.ws().A);
    EXPECT_EQ(ws.FCalc, fitted.ws().FCalc);
    EXPECT_EQ(ws.Xavg, fitted.ws().Xavg);
    EXPECT_EQ(ws.CorrCoef, fitted.ws().CorrCoef);
  }
}

TEST(NumericsScenario, InterpolateGivesTheReportValueAtADataPoint) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    sc.Run(TypePoints({0.5, 1.25, 2, 3.5, 4}, {3, 2.5, 2.75, 4.5, 7}) + "L2{Enter}NIM3.5{Enter}n");
    const Workspace& ws = sc.ws();
    ASSERT_TRUE(ws.HaveFit) << sc.Dump();
    std::string expected = "F(X) = " + RealField(ws.Favg * ws.FCalc[4], sc.session().build);
    EXPECT_TRUE(sc.ScreenHas(expected)) << expected << sc.Dump();
    EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
  }
}

}  // namespace
}  // namespace kurvato
