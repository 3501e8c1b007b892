#include "batch/fit_figures.h"

#include "core/number_forms.h"
#include "core/number_reader.h"
#include "formats/figures_json.h"
#include "numerics/exact_fit.h"
#include "numerics/manual_interpolate.h"
#include "numerics/plain_x_coefficients.h"
#include "numerics/true_digits.h"

namespace kurvato {

std::optional<std::vector<Real>> ParseAtValues(std::string_view list, const Build& build) {
  std::vector<Real> values;
  for (std::size_t start = 0;;) {
    std::size_t comma = list.find(',', start);
    Real X;
    if (!ParseRealToken(list.substr(start, comma - start), build, X)) return std::nullopt;
    values.push_back(X);
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}

FitFigures FiguresOf(const Build& build, const BatchFitRequest& request, const FitResult& fit,
                     const PointArray& X, const PointArray& Fx, std::int16_t N, bool bands) {
  FitFigures f;
  f.polyX = PlainXCoefficients(fit);
  f.digitsAsked = request.digits;
  f.bands = bands && !request.at.empty();
  f.level = request.level;
  std::optional<ExactFit> exact;
  if (request.digits || f.bands) exact = FitExactly(X, Fx, N, fit.NumTerms, fit.Xavg, fit.Favg);
  if (request.digits && exact->solved) f.digits = CoefficientTrueDigits(build, fit, *exact);
  if (request.expression) f.expression = FitExpression(fit, build, *request.expression);
  for (Real at : request.at) {
    FitFigures::AtX a{at, std::nullopt, std::nullopt};
    try {
      a.F = InterpolatedValue(fit, at);
    } catch (const RealOverflow&) {
    }
    if (f.bands) a.bands = BandsAt(*exact, at, request.level);
    f.at.push_back(a);
  }
  return f;
}

std::vector<JsonMember> JsonMembersOf(const FitFigures& figures, const Build& build) {
  std::vector<JsonMember> members{{"poly_x", JsonDoubles(figures.polyX)}};
  if (figures.digitsAsked) {
    members.push_back({"digits", figures.digits ? JsonWholeNumbers(*figures.digits) : "null"});
  }
  if (figures.expression) members.push_back({"expression", JsonString(*figures.expression)});
  if (figures.at.empty()) return members;
  members.push_back({"level", JsonDouble(figures.level)});
  std::string at = "[";
  for (const FitFigures::AtX& a : figures.at) {
    if (at.size() > 1) at += ", ";
    const std::optional<BandHalfWidths>& w = a.bands;
    at += "{\"x\": " + JsonReal(a.X, build) + ", \"f\": " + (a.F ? JsonReal(*a.F, build) : "null") +
          ", \"confidence\": " + JsonDouble(w ? std::optional(w->confidence) : std::nullopt) +
          ", \"prediction\": " + JsonDouble(w ? std::optional(w->prediction) : std::nullopt) + "}";
  }
  members.push_back({"at", at + "]"});
  return members;
}

std::vector<std::string> FigureLines(const FitFigures& figures, const Build& build) {
  std::vector<std::string> lines;
  for (const FitFigures::AtX& a : figures.at) {
    lines.push_back(a.F ? "F(X) = " + RealField(*a.F, build)
                        : "F(X) is too large for a real number");
  }
  if (!figures.digitsAsked) return lines;
  if (!figures.digits) {
    lines.push_back("True digits: none (no unique least-squares solution)");
    return lines;
  }
  std::string line = "True digits of A1..A" + std::to_string(figures.digits->size()) + ":";
  for (int d : *figures.digits) line += " " + std::to_string(d);
  lines.push_back(line);
  return lines;
}

}  // namespace kurvato
