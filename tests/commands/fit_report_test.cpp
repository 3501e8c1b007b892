#include "commands/fit_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_forms.h"
#include "support/scenario.h"
#include "support/straight_line_fit.h"

namespace kurvato {
namespace {

using testing::FillPoints;
using testing::FillStraightLine;
using testing::kBothBuilds;
using testing::kPointHeading;
using testing::Scenario;

Real R(double d) {
  return Real::Exact(d);
}

const std::string kRule(64, '\xB0');

// Runs the screen report over the keys; false when it was left waiting for
// one more key.
bool Show(Scenario& sc, std::string_view keys) {
  sc.Type(keys);
  try {
    ShowFitReport(sc.session());
    return true;
  } catch (const InputExhausted&) {
    return false;
  }
}

TEST(FitReportScreen, TheNoteAndTheQuestionComeFirst) {
  Scenario sc(SoftwareRealBuild());
  FillStraightLine(sc.ws());
  EXPECT_FALSE(Show(sc, ""));
  const std::string expected[] = {kRule,
                                  "",
                                  "NOTE Original X and F(X) data have been normalized to increase",
                                  "the accuracy of the solution.",
                                  "",
                                  "To use the calculated equation Fn(Xn), first divide the input X",
                                  "by Xavg, plug Xn = X/Xavg into equation to get Fn(Xn), then get",
                                  "F(X) = Fn(Xn)*Favg",
                                  "",
                                  kRule,
                                  "Display original and calculated data? (Y/N=CR)"};
  for (int r = 1; r <= 11; ++r) EXPECT_EQ(sc.Row(r), expected[r - 1]) << sc.Dump();
  EXPECT_EQ(sc.Row(12), "");
}

const std::vector<std::string> kCoefficientScreen = {
    "Coefficient                Errors",
    "A1 =  2.5000000000E-01  9.0949470177E-13 Constant term",
    "A2 =  7.5000000000E-01  0.0000000000E+00",
    "",
    "Fn(Xn) = A1 + A2*Xn + A3*Xn*Xn + A4*Xn*Xn*Xn + . . .",
    "",
    "Where Xn   = X/Xavg      and Xavg =  2.0000000000E+00",
    "Where F(X) = Fn(Xn)*Favg and Favg =  8.0000000000E+00",
    "",
    "Correlation coefficient is-0.25000",
};

std::vector<std::string> Rows(const Scenario& sc, int first, int last) {
  std::vector<std::string> rows;
  for (int r = first; r <= last; ++r) rows.push_back(sc.Row(r));
  return rows;
}

TEST(FitReportScreen, AnyAnswerButYGoesStraightToTheCoefficientsOnAClearedScreen) {
  for (const char* key : {"N", "n", "{Enter}", "{Esc}", "x", "{PgDn}N"}) {
    Scenario sc(SoftwareRealBuild());
    FillStraightLine(sc.ws());
    sc.ws().CorrCoef = R(-0.25);
    ASSERT_TRUE(Show(sc, key)) << key;
    EXPECT_EQ(Rows(sc, 1, 10), kCoefficientScreen) << key << sc.Dump();
    EXPECT_EQ(Rows(sc, 11, 25), std::vector<std::string>(15)) << key << sc.Dump();
  }
}

TEST(FitReportScreen, YListsEveryPointThenTheCoefficients) {
  for (const char* key : {"Y", "y"}) {
    Scenario sc(SoftwareRealBuild());
    FillStraightLine(sc.ws());
    sc.ws().CorrCoef = R(-0.25);
    ASSERT_TRUE(Show(sc, key));
    EXPECT_EQ(Rows(sc, 1, 5),
              (std::vector<std::string>{
                  kPointHeading,
                  "  1 1.0000000000E+00 5.0000000000E+00 5.0000000000E+00 1.2500000000E-01",
                  "  2 2.0000000000E+00 8.0000000000E+00 8.0000000000E+00-2.5000000000E-01",
                  "  3 3.0000000000E+00 1.1000000000E+01 1.1000000000E+01 1.2500000000E-01", ""}))
        << sc.Dump();
    EXPECT_EQ(Rows(sc, 6, 15), kCoefficientScreen) << sc.Dump();
  }
}

TEST(FitReportScreen, Kurvato87RowsWrapOnTheEightyColumnScreen) {
  Scenario sc(CoprocessorBuild());
  FillStraightLine(sc.ws());
  ASSERT_TRUE(Show(sc, "Y"));
  EXPECT_EQ(sc.Row(1), kPointHeading);
  std::string row1 =
      "  1 1.00000000000000E+0000 5.00000000000000E+0000 5.00000000000000E+0000"
      " 1.25000000000000E-0001";
  EXPECT_EQ(sc.Row(2), row1.substr(0, 80)) << sc.Dump();
  EXPECT_EQ(sc.Row(3), row1.substr(80)) << sc.Dump();
  EXPECT_EQ(sc.Row(8), "") << "the empty line after the last row";
  EXPECT_EQ(sc.Row(9), "Coefficient                Errors") << sc.Dump();
}

// The start of point i's row, as the screen shows it in either build.
std::string RowStart(const Build& build, int i) {
  return PointNumberField(i) + RealField(Real::FromInt(i), build);
}

TEST(FitReportScreen, LongListsPauseBeforeRows21And42) {
  for (const testing::BuildCase& b : kBothBuilds) {
    struct Stop {
      const char* keys;
      int lastShown;  // 0: the report ran to its end
    };
    for (const Stop& stop : {Stop{"Y", 20}, Stop{"Yx", 41}, Stop{"Yx{Enter}", 0}}) {
      Scenario sc(b.build());
      FillPoints(sc.ws(), 45);
      bool ended = Show(sc, stop.keys);
      std::string where = std::string(b.name) + " after " + stop.keys + sc.Dump();
      if (stop.lastShown == 0) {
        EXPECT_TRUE(ended) << where;
        EXPECT_TRUE(sc.ScreenHas(RowStart(b.build(), 45))) << where;
        EXPECT_FALSE(sc.ScreenHas("HIT RETURN FOR MORE")) << "rows overwrite the prompt" << where;
        continue;
      }
      EXPECT_FALSE(ended) << where;
      EXPECT_TRUE(sc.ScreenHas(RowStart(b.build(), stop.lastShown))) << where;
      EXPECT_FALSE(sc.ScreenHas(RowStart(b.build(), stop.lastShown + 1))) << where;
      int prompt = sc.FindRow("HIT RETURN FOR MORE");
      EXPECT_EQ(sc.Row(prompt), "HIT RETURN FOR MORE") << where;
    }
  }
}

TEST(FitReportScreen, TwentyPointsFitOnTheFirstPage) {
  Scenario sc(SoftwareRealBuild());
  FillPoints(sc.ws(), 20);
  ASSERT_TRUE(Show(sc, "Y")) << "no key is wanted after the answer" << sc.Dump();
  EXPECT_FALSE(sc.ScreenHas("HIT RETURN FOR MORE"));
  EXPECT_TRUE(sc.ScreenHas(RowStart(SoftwareRealBuild(), 20) + " 4.0000000000E+01")) << sc.Dump();
  EXPECT_TRUE(sc.ScreenHas("Correlation coefficient is 1.00000")) << sc.Dump();
}

}  // namespace
}  // namespace kurvato
