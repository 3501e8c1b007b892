#include "batch/fit_figures.h"

#include "formats/figures_json.h"
#include "numerics/exact_fit.h"
#include "numerics/plain_x_coefficients.h"
#include "numerics/true_digits.h"

namespace kurvato {

FitFigures FiguresOf(const Build& build, const BatchRequest& request, const FitResult& fit,
                     const PointArray& X, const PointArray& Fx, std::int16_t N, bool bands) {
  FitFigures f;
  f.polyX = PlainXCoefficients(fit);
  f.digitsAsked = request.digits;
  f.level = request.level;
  if (request.expression) f.expression = FitExpression(fit, build, *request.expression);
  if (!request.digits && !bands) return f;
  const ExactFit exact = FitExactly(X, Fx, N, fit.NumTerms, fit.Xavg, fit.Favg);
  if (request.digits && exact.solved) f.digits = CoefficientTrueDigits(build, fit, exact);
  if (bands) {
    for (Real at : request.at) f.bands.push_back(BandsAt(exact, at, request.level));
  }
  return f;
}

std::vector<JsonMember> JsonMembersOf(const FitFigures& figures) {
  std::vector<JsonMember> members{{"poly_x", JsonDoubles(figures.polyX)}};
  if (figures.digitsAsked) {
    members.push_back({"digits", figures.digits ? JsonWholeNumbers(*figures.digits) : "null"});
  }
  if (figures.expression) members.push_back({"expression", JsonString(*figures.expression)});
  if (!figures.bands.empty()) members.push_back({"level", JsonDouble(figures.level)});
  return members;
}

std::vector<std::string> DigitsLines(const FitFigures& figures) {
  if (!figures.digitsAsked) return {};
  if (!figures.digits) return {"True digits: none (no unique least-squares solution)"};
  std::string line = "True digits of A1..A" + std::to_string(figures.digits->size()) + ":";
  for (int d : *figures.digits) line += " " + std::to_string(d);
  return {line};
}

}  // namespace kurvato
