#include "formats/fit_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_forms.h"
#include "support/builds.h"
#include "support/caution_fit.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;

// Each refusal's line, as the fit of NumTerms terms writes it.
TEST(FitRefusalLine, EachRefusalHasItsLine) {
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
    EXPECT_EQ(FitRefusalLine(tc.outcome, tc.numTerms), tc.line);
  }
}

// The warning names the order and the coefficient whose error reached the
// limit, in the build's own field.
TEST(CautionLines, NameTheCoefficientInTheBuildsField) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    CoefArray errors;
    FitOutcome outcome = testing::CautionAtA2(b.build(), errors);
    ASSERT_EQ(outcome.cautionTerm, 2);
    EXPECT_EQ(CautionLines(b.build(), outcome, 3),
              (std::vector<std::string>{
                  "CAUTION!",
                  "Very large or small real number calculated during LsqFit of",
                  "order 2 for coefficient A2 = " + RealField(errors[2], b.build()),
                  "",
                  "Use the coefficients greater than 2 with great caution",
                  "also recommend using lower order LsqFit!",
              }));
  }
}

}  // namespace
}  // namespace kurvato
