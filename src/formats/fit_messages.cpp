#include "formats/fit_messages.h"

#include "core/number_forms.h"

namespace kurvato {
namespace {

std::string OrderText(int numTerms) {
  return WholeNumber(numTerms - 1);
}

}  // namespace

std::vector<std::string> CautionLines(const Build& build, const FitOutcome& outcome, int NumTerms) {
  const std::string order = OrderText(NumTerms);
  return {"CAUTION!",
          "Very large or small real number calculated during LsqFit of",
          "order " + order + " for coefficient A" + WholeNumber(outcome.cautionTerm) + " = " +
              RealField(outcome.cautionError, build),
          "",
          "Use the coefficients greater than " + order + " with great caution",
          "also recommend using lower order LsqFit!"};
}

std::string FitRefusalLine(const FitOutcome& outcome, int NumTerms) {
  auto refuse = [](const std::string& why) { return "Error: " + why + "...aborting"; };
  switch (outcome.refusal) {
    case FitRefusal::kNone:
    case FitRefusal::kNoSuchFit:
      return "";
    case FitRefusal::kSingularMatrix:
      // The solver's own two lines: one more dot when the last step found no pivot.
      return outcome.singularStep < NumTerms ? "Error: singular matrix...aborting"
                                             : "Error: singular matrix....aborting";
    case FitRefusal::kXavgZero:
      return refuse("Xavg = 0, cannot normalise X");
    case FitRefusal::kFavgZero:
      return refuse("Favg = 0, cannot normalise F(x)");
    case FitRefusal::kFValuesTooClose:
      return refuse("F(x) values too close together for LsqFit");
    case FitRefusal::kLostAccuracy:
      return refuse("LsqFit of order " + OrderText(NumTerms) +
                    " lost all accuracy, use lower order");
    case FitRefusal::kTooLarge:
      return refuse("number too large during LsqFit of order " + OrderText(NumTerms));
    case FitRefusal::kUndefined:
      return refuse("undefined result during LsqFit of order " + OrderText(NumTerms));
  }
  return "";
}

}  // namespace kurvato
