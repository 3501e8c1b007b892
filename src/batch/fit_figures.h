// What a single batch fit writes beyond the report: the coefficients in
// plain X, the true digits of its coefficients, the fit as an expression and
// the bands at X.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_request.h"
#include "core/build.h"
#include "core/fit_result.h"
#include "core/point_arrays.h"
#include "formats/fit_json.h"
#include "numerics/fit_bands.h"

namespace kurvato {

struct FitFigures {
  std::vector<std::optional<double>> polyX;  // always
  bool digitsAsked = false;
  // When asked for and the exact problem has a unique solution: the true
  // digits of A1, A2, ...
  std::optional<std::vector<int>> digits;
  std::optional<std::string> expression;  // when asked for
  // With bands asked for, at each X of the request (none without a degree of
  // freedom), at this level.
  std::vector<std::optional<BandHalfWidths>> bands;
  double level = 0.95;
};

// The figures of the fit of the N points (X sorted as the fit had them);
// bands (which need the exact solution) only when `bands` asks for them.
FitFigures FiguresOf(const Build& build, const BatchRequest& request, const FitResult& fit,
                     const PointArray& X, const PointArray& Fx, std::int16_t N, bool bands);

// As members of the fit's JSON object: poly_x, then digits (null without a
// unique exact solution), expression and the bands' level when asked for.
std::vector<JsonMember> JsonMembersOf(const FitFigures& figures);

// As text after the report: the true digits' line when asked for.
std::vector<std::string> DigitsLines(const FitFigures& figures);

}  // namespace kurvato
