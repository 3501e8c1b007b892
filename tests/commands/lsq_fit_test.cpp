#include "commands/lsq_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "core/number_forms.h"
#include "formats/fit_messages.h"
#include "front_ends/headless/key_script.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;

// Each refusal's line, as the fit of NumTerms terms writes it.
TEST(LsqFitCommand, EachRefusalHasItsLine) {
  const struct {
    FitOutcome outcome;
    int numTerms;
    const char* line;
  } cases[] = {
      // One dot more when the last step of the solver found no pivot.
      {{FitRefusal::kSingularMatrix, 2}, 2, "Error: singular matrix....aborting"},
      {{FitRefusal::kSingularMatrix, 2}, 3, "Error: singular matrix...aborting"},
      {{FitRefusal::kSingularMatrix, 1}, 1, "Error: singular matrix....aborting"},
      {{FitRefusal::kXavgZero}, 2, "Error: Xavg = 0, cannot normalise X...aborting"},
      {{FitRefusal::kFavgZero}, 2, "Error: Favg = 0, cannot normalise F(x)...aborting"},
      {{FitRefusal::kFValuesTooClose},
       2,
       "Error: F(x) values too close together for LsqFit...aborting"},
      {{FitRefusal::kTooLarge}, 15, "Error: number too large during LsqFit of order 14...aborting"},
      {{FitRefusal::kUndefined}, 4, "Error: undefined result during LsqFit of order 3...aborting"},
      {{FitRefusal::kLostAccuracy},
       12,
       "Error: LsqFit of order 11 lost all accuracy, use lower order...aborting"},
      {{FitRefusal::kNoSuchFit}, 2, ""},
      {{}, 2, ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.line);
    EXPECT_EQ(FitRefusalLine(tc.outcome, tc.numTerms), tc.line);
    testing::Scenario sc(SoftwareRealBuild());
    ShowFitOutcome(sc.session(), tc.outcome, tc.numTerms);
    EXPECT_EQ(sc.Row(1), tc.line) << sc.Dump();
    EXPECT_EQ(sc.Row(2), "");
    EXPECT_EQ(sc.pc().console.WhereY(), *tc.line ? 2 : 1);
  }
}

// The CAUTION screen is out of reach of real data (an error of 1.7E37 needs
// Sigma and the inverse's diagonal both near the top of the Real range), so
// the outcome of the fit's last step is shown directly.
TEST(LsqFitCommand, CautionScreenNamesTheCoefficientAndWaitsForAKey) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    Console& con = sc.pc().console;
    con.SetTextAttr(0x17);
    TermMatrix c;
    c[1][1] = Real::FromInt(4);
    c[2][2] = Real::FromDouble(4e36);
    c[3][3] = Real::FromInt(9);
    CoefArray errors;
    FitOutcome outcome = CoefficientErrors(b.build(), c, Real::FromDouble(1e19), 3, errors);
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

}  // namespace
}  // namespace kurvato
