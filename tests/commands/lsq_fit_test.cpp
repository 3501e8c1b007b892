#include "commands/lsq_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "core/number_forms.h"
#include "formats/fit_messages.h"
#include "front_ends/headless/key_script.h"
#include "support/caution_fit.h"
#include "support/point_scripts.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::kThreeTypedPoints;
using testing::Scenario;

// A refusal's line (its words are the formats tests') on the row where the
// cursor stood, the cursor below it; no line, and no line end, where there is
// nothing to say.
TEST(LsqFitCommand, EachRefusalHasItsLine) {
  const FitOutcome outcomes[] = {
      {FitRefusal::kSingularMatrix, 2}, {FitRefusal::kLostAccuracy}, {FitRefusal::kNoSuchFit}, {}};
  for (const FitOutcome& outcome : outcomes) {
    const std::string line = FitRefusalLine(outcome, 12);
    SCOPED_TRACE(line);
    testing::Scenario sc(SoftwareRealBuild());
    ShowFitOutcome(sc.session(), outcome, 12);
    EXPECT_EQ(sc.Row(1), line) << sc.Dump();
    EXPECT_EQ(sc.Row(2), "");
    EXPECT_EQ(sc.pc().console.WhereY(), line.empty() ? 1 : 2);
  }
}

// The CAUTION screen, for the outcome of a fit's last step at the limit.
TEST(LsqFitCommand, CautionScreenNamesTheCoefficientAndWaitsForAKey) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    Console& con = sc.pc().console;
    con.SetTextAttr(0x17);
    CoefArray errors;
    FitOutcome outcome = testing::CautionAtA2(b.build(), errors);
    ASSERT_EQ(outcome.cautionTerm, 2);
    sc.Type("{PgDn}");
    ShowFitOutcome(sc.session(), outcome, 3);
    std::string value = RealField(errors[2], sc.session().build);
    const char* rows[] = {"CAUTION!",
                          "Very large or small real number calculated during LsqFit of",
                          nullptr,
                          "",
                          "Use the coefficients greater than 2 with great caution",
                          "also recommend using lower order LsqFit!",
                          "",
                          "HIT RETURN TO CONTINUE",
                          ""};
    for (int r = 1; r <= 9; ++r) {
      std::string expected = rows[r - 1] ? rows[r - 1] : "order 2 for coefficient A2 = " + value;
      EXPECT_EQ(sc.Row(r), expected) << sc.Dump();
    }
    EXPECT_EQ(sc.AttrAt(1, 1), 0x97);  // the same colours, blinking
    EXPECT_EQ(sc.AttrAt(1, 2), 0x17);
    EXPECT_EQ(con.TextAttr(), 0x17);
    // The two codes of the key went together.
    EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
    EXPECT_FALSE(sc.pc().keyboard.HasCode());
  }
}

TEST(LsqFitCommand, APlainFitShowsNothingAndWaitsForNoKey) {
  testing::Scenario sc(SoftwareRealBuild());
  ShowFitOutcome(sc.session(), FitOutcome{}, 3);
  EXPECT_EQ(sc.Row(1), "");
  EXPECT_EQ(sc.frontEnd().Waits(), 0);
}

// n points (i, i*i + 1) typed in automatic sequence.
std::string TypedPoints(int n) {
  std::string keys = "KA";
  for (int i = 1; i <= n; ++i) {
    keys += std::to_string(i) + "{Enter}" + std::to_string(i * i + 1) + "{Enter}";
    keys += i < n ? "{Enter}" : "N";
  }
  return keys;
}

TEST(LsqFitOrder, TheHighestOrderFollowsTheNumberOfPoints) {
  struct Case {
    int points;
    int maxOrder;
  };
  for (Case c : {Case{14, 13}, Case{20, 14}, Case{3, 2}, Case{1, 0}}) {
    Scenario sc(SoftwareRealBuild());
    sc.Run(TypedPoints(c.points) + "L" + std::to_string(c.maxOrder + 1) + "{Enter}0{Enter}");
    ASSERT_EQ(sc.ws().NumPoints, c.points);
    EXPECT_EQ(sc.Row(1),
              "Order of LsqFit polynomial fit ( 0 = end )? " + std::to_string(c.maxOrder + 1))
        << sc.Dump();
    EXPECT_EQ(sc.Row(2), "Error: Maximum LsqFit polynomial order = " + std::to_string(c.maxOrder));
    EXPECT_EQ(sc.Row(3), "");  // the two bells write nothing visible
    EXPECT_EQ(sc.Row(4), "Order of LsqFit polynomial fit ( 0 = end )? 0");
    EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
    EXPECT_FALSE(sc.ws().HaveFit);
  }
}

TEST(LsqFitOrder, BadAnswersAskAgainAndZeroOrNegativeEnd) {
  // Points typed out of order: the dialogue sorts them first, even without a fit.
  const std::string points = "KA3{Enter}1{Enter}{Enter}1{Enter}5{Enter}{Enter}2{Enter}7{Enter}N";
  for (const char* end : {"0", "-3"}) {
    Scenario sc(SoftwareRealBuild());
    sc.frontEnd().ResetBells();
    sc.Run(points + "Labc{Enter}1.5{Enter}" + end + "{Enter}");
    EXPECT_EQ(sc.Row(1), "Order of LsqFit polynomial fit ( 0 = end )? abc") << sc.Dump();
    EXPECT_EQ(sc.Row(3), "Order of LsqFit polynomial fit ( 0 = end )? 1.5");
    EXPECT_EQ(sc.Row(5), std::string("Order of LsqFit polynomial fit ( 0 = end )? ") + end);
    EXPECT_GE(sc.frontEnd().Bells(), 4);
    EXPECT_EQ(sc.ws().X[1], Real::FromInt(1));
    EXPECT_EQ(sc.ws().Fx[1], Real::FromInt(5));
    EXPECT_EQ(sc.ws().X[3], Real::FromInt(3));
    EXPECT_FALSE(sc.ws().HaveFit);
  }
}

TEST(LsqFitOrder, AFitInForceKeepsItsTermsWhenNoNewFitReplacesIt) {
  // An order-1 fit, then L with 0 and with a refused order: the fit (still in
  // force) keeps its two terms, so Interpolate evaluates the same line.
  for (const char* again : {"L0{Enter}", "L9{Enter}0{Enter}"}) {
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string(kThreeTypedPoints) + "L1{Enter}N" + again + "IM2{Enter}N");
    ASSERT_TRUE(sc.ws().HaveFit) << sc.Dump();
    EXPECT_EQ(sc.ws().NumTerms, 2) << again;
    // The line through (1, 2), (2, 4), (3, 7): at X = 2 it gives 13/3 (about 4.33).
    EXPECT_EQ(sc.FindRow("F(X) =  4.33333333"), 2) << again << sc.Dump();
  }
}

}  // namespace
}  // namespace kurvato
