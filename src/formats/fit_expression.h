// The fit as one line of another language, to use the fitted function
// elsewhere: F(x) computed as the report tells a user to (divide by Xavg,
// evaluate Fn, multiply by Favg), with the report's own digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/build.h"
#include "core/fit_result.h"

namespace kurvato {

enum class ExpressionLanguage { kPython, kGnuplot, kC, kSpreadsheet };

// "python", "gnuplot", "c" or "spreadsheet"; none for anything else.
std::optional<ExpressionLanguage> ExpressionLanguageNamed(std::string_view name);

// One line, no line end, Fn in Horner form (A1 + t * (A2 + t * (A3 + ...)))
// with t = x / Xavg and every number as the standard real field writes it:
//   python       F = lambda x: FAVG * (A1 + (x / XAVG) * (...))
//   gnuplot      F(x) = FAVG * (A1 + (x / XAVG) * (...))
//   c            double F(double x) { const double t = x / XAVG; return FAVG * (...); }
//   spreadsheet  =FAVG*(A1+(A1/XAVG)*(...)), x in cell A1, in the formula
//                syntax with "." decimals and "," between arguments
// A negative number after an operator stands in parentheses.
std::string FitExpression(const FitResult& fit, const Build& build, ExpressionLanguage language);

}  // namespace kurvato
