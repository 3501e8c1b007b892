#include "commands/interpolate.h"

#include <gtest/gtest.h>

#include <string>

#include "core/number_forms.h"
#include "front_ends/headless/key_script.h"
#include "numerics/manual_interpolate.h"
#include "numerics/polynomial_fit.h"
#include "support/point_scripts.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::kMenuLine;
using testing::kThreeTypedPoints;
using testing::Scenario;

constexpr const char* kPrompt = "Interpolate new F(X) at X = ";

// A cubic fit to a few awkward values, as LsqFit leaves it.
void FitSomething(testing::Scenario& sc) {
  Workspace& ws = sc.ws();
  const double x[] = {0.3, 1.7, 2.2, 3.9, 5.1, 6.4, 7.75};
  const double f[] = {-2.5, 0.1, 1.9, 2.2, 7.3, 8.8, 15.25};
  ws.NumPoints = 7;
  for (int i = 1; i <= 7; ++i) {
    ws.X[i] = Real::FromDouble(x[i - 1]);
    ws.Fx[i] = Real::FromDouble(f[i - 1]);
  }
  ws.NumTerms = 4;
  PolynomialFit fit = FitPolynomial(sc.session().build, ws.X, ws.Fx, ws.NumPoints, ws.NumTerms);
  ASSERT_TRUE(fit.Fitted());
  StoreFit(fit.result, ws);
  sc.pc().console.ClearScreen();
}

// A data point's X gives exactly what the report shows for it, Favg * FCalc.
TEST(ManualInterpolate, DataPointsGiveTheirReportValues) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    FitSomething(sc);
    const Workspace& ws = sc.ws();
    for (int i = 1; i <= ws.NumPoints; ++i) {
      EXPECT_EQ(InterpolatedValue(FitInForce(ws), ws.X[i]), ws.Favg * ws.FCalc[i]) << "point " << i;
    }
    EXPECT_EQ(InterpolatedValue(FitInForce(ws), Real()), ws.Favg * ws.A[1]);
  }
}

TEST(ManualInterpolate, AsksUntilTheAnswerIsNo) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    FitSomething(sc);
    const Workspace& ws = sc.ws();
    auto value = [&](Real x) {
      return RealField(InterpolatedValue(FitInForce(ws), x), sc.session().build);
    };
    // y, Enter and blank go on; far outside the data is evaluated like any X;
    // a bad token and the rest of a line are dealt with at the prompt.
    sc.Type("2.2{Enter}y0{Enter}{Enter}-40 junk{Enter} abc{Enter}1.5x{Enter}3.9{Enter}n");
    ManualInterpolate(sc.session());
    const std::string more = "  more [Y/N]?";
    EXPECT_EQ(sc.Row(1), kPrompt + std::string("2.2")) << sc.Dump();
    EXPECT_EQ(sc.Row(2), "F(X) = " + value(ws.X[3]) + more);
    EXPECT_EQ(sc.Row(3), "");
    EXPECT_EQ(sc.Row(4), kPrompt + std::string("0"));
    EXPECT_EQ(sc.Row(5), "F(X) = " + value(Real()) + more);
    EXPECT_EQ(sc.Row(7), kPrompt + std::string("-40 junk"));
    EXPECT_EQ(sc.Row(8), "F(X) = " + value(Real::FromInt(-40)) + more);
    // Two refused tokens, each rewritten over on the same row.
    EXPECT_EQ(sc.Row(10), kPrompt + std::string("3.9x")) << sc.Dump();
    EXPECT_EQ(sc.Row(11), "F(X) = " + value(ws.X[4]) + more);
    EXPECT_EQ(sc.Row(12), "");
    EXPECT_EQ(sc.frontEnd().Bells(), 4);
    EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
  }
}

TEST(ManualInterpolate, EndKeys) {
  for (const char* key : {"n", "N", "{Esc}"}) {
    SCOPED_TRACE(key);
    testing::Scenario sc(SoftwareRealBuild());
    FitSomething(sc);
    sc.Type(std::string("1{Enter}") + key);
    ManualInterpolate(sc.session());  // returns: no more keys were needed
    EXPECT_EQ(sc.Row(4), "");
  }
  for (const char* key : {"y", "Y", "{Enter}", " ", "q"}) {
    SCOPED_TRACE(key);
    testing::Scenario sc(SoftwareRealBuild());
    FitSomething(sc);
    sc.Type(std::string("1{Enter}") + key);
    EXPECT_THROW(ManualInterpolate(sc.session()), InputExhausted);  // asks again
    EXPECT_EQ(sc.Row(4), "Interpolate new F(X) at X =");            // trailing blank trimmed
  }
}

TEST(ManualInterpolate, OverflowIsSaidAndTheLoopGoesOn) {
  testing::Scenario sc(SoftwareRealBuild());
  FitSomething(sc);
  sc.Type("1E30{Enter}y2{Enter}n");
  ManualInterpolate(sc.session());
  EXPECT_EQ(sc.Row(2), "F(X) is too large for a real number  more [Y/N]?") << sc.Dump();
  EXPECT_EQ(sc.Row(4), kPrompt + std::string("2"));
  EXPECT_EQ(sc.Row(5).substr(0, 7), "F(X) = ");
}

// After a fit of order 1, the Interpolate question and its answers.
TEST(Interpolate, TheQuestionAndItsAnswers) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kThreeTypedPoints) + "L1{Enter}N" + "Ixq");
  ASSERT_TRUE(sc.ws().HaveFit) << sc.Dump();
  EXPECT_EQ(sc.Row(1), "Manual or Graphical Interpolation? X") << sc.Dump();
  EXPECT_EQ(sc.Row(2), "Manual or Graphical Interpolation? Q");
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
  // The program goes on: Enter shows the menu.
  Scenario menu(SoftwareRealBuild());
  menu.Run(std::string(kThreeTypedPoints) + "L1{Enter}N" + "I{Esc}{Enter}");
  EXPECT_EQ(menu.Row(1), kMenuLine) << menu.Dump();
}

}  // namespace
}  // namespace kurvato
