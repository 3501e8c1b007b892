#include "formats/fit_expression.h"

#include "core/number_forms.h"

namespace kurvato {
namespace {

struct Spelling {
  std::string_view head;  // before FAVG
  std::string_view tail;  // after the product
  std::string_view x;     // the argument
  std::string_view t;     // x / XAVG as the line names it ("" to write it out)
  bool spaces;
};

Spelling SpellingOf(ExpressionLanguage language) {
  switch (language) {
    case ExpressionLanguage::kPython:
      return {"F = lambda x: ", "", "x", "", true};
    case ExpressionLanguage::kGnuplot:
      return {"F(x) = ", "", "x", "", true};
    case ExpressionLanguage::kC:
      return {"double F(double x) { const double t = x / ", "; }", "x", "t", true};
    case ExpressionLanguage::kSpreadsheet:
      break;
  }
  return {"=", "", "A1", "", false};
}

// The number's field without its padding.
std::string Number(Real value, const Build& build) {
  std::string field = RealField(value, build);
  return field.substr(field.find_first_not_of(' '));
}

// A number that follows an operator.
std::string Operand(Real value, const Build& build) {
  std::string n = Number(value, build);
  return value.IsNegative() ? "(" + n + ")" : n;
}

}  // namespace

std::optional<ExpressionLanguage> ExpressionLanguageNamed(std::string_view name) {
  if (name == "python") return ExpressionLanguage::kPython;
  if (name == "gnuplot") return ExpressionLanguage::kGnuplot;
  if (name == "c") return ExpressionLanguage::kC;
  if (name == "spreadsheet") return ExpressionLanguage::kSpreadsheet;
  return std::nullopt;
}

std::string FitExpression(const FitResult& fit, const Build& build, ExpressionLanguage language) {
  const Spelling s = SpellingOf(language);
  auto op = [&](std::string_view o) {
    return s.spaces ? " " + std::string(o) + " " : std::string(o);
  };
  const std::string t = s.t.empty()
                            ? "(" + std::string(s.x) + op("/") + Operand(fit.Xavg, build) + ")"
                            : std::string(s.t);
  // From the last coefficient out: A(k) + t * (what follows).
  std::string inner = Operand(fit.A[fit.NumTerms], build);
  bool lone = true;
  for (int k = fit.NumTerms - 1; k >= 1; --k) {
    inner = Number(fit.A[k], build) + op("+") + t + op("*") + (lone ? inner : "(" + inner + ")");
    lone = false;
  }
  std::string line(s.head);
  if (language == ExpressionLanguage::kC) line += Operand(fit.Xavg, build) + "; return ";
  line += Number(fit.Favg, build) + op("*") + (lone ? inner : "(" + inner + ")");
  return line + std::string(s.tail);
}

}  // namespace kurvato
