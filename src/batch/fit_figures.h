// What a single batch fit writes beyond the report: the coefficients in
// plain X, the true digits of its coefficients and the fit as an expression.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_fit.h"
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
  // The fit at each X asked for, as Interpolate computes it (none where it
  // leaves the range of Real), and with bands asked for, their half-widths.
  struct AtX {
    Real X;
    std::optional<Real> F;
    std::optional<BandHalfWidths> bands;
  };
  std::vector<AtX> at;
  bool bands = false;
  double level = 0.95;
};

// The figures of the fit of the N points (X sorted as the fit had them);
// bands (which need the exact solution) only when `bands` asks for them.
FitFigures FiguresOf(const Build& build, const BatchFitRequest& request, const FitResult& fit,
                     const PointArray& X, const PointArray& Fx, std::int16_t N, bool bands);

// As members of the fit's JSON object: poly_x, then digits (null without a
// unique exact solution) and expression when asked for, then level and at
// ({"x", "f", "confidence", "prediction"} for each X, null where there is no
// value) when X values were asked for.
std::vector<JsonMember> JsonMembersOf(const FitFigures& figures, const Build& build);

// As text after the report: Interpolate's line for each X, then the true
// digits' line when asked for.
std::vector<std::string> FigureLines(const FitFigures& figures, const Build& build);

}  // namespace kurvato
