// A fit as one JSON object, its numbers in the report's own digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/build.h"
#include "core/real.h"
#include "core/workspace.h"
#include "formats/interpolation_line.h"
#include "numerics/fit_bands.h"

namespace kurvato {

// Indented: a member a line and a row a line, closed by a line end, as a
// single fit writes it. One line: the whole object on one line without its
// line end, as a line of JSON Lines.
enum class JsonLayout { kIndented, kOneLine };

// A member ahead of the fit's own: its key and its value as JSON text.
struct JsonMember {
  std::string key;
  std::string value;
};

// The fit's value at one X, and when bands were asked for, their
// half-widths there (none without a degree of freedom).
struct JsonAt {
  Real x;
  FitValue value;
  bool bandsAsked = false;
  std::optional<BandHalfWidths> bands;
};

// A text as a JSON string: quotes and backslashes escaped, control
// characters as escapes; other bytes as they are.
std::string JsonString(std::string_view text);

// A Real as JSON: the digits of the standard real field, without its padding.
std::string JsonReal(Real value, const Build& build);

// The lead members, then program, version, points, order, xavg, favg,
// coefficients, errors, correlation, the further members, at (only when
// there are values: x and f, null where the fit has no value, and with bands
// asked for confidence and prediction, null where there are none) and rows
// (x, f, fcalc, resid; null where a value in data units leaves the range of
// Real).
void AppendFitJson(std::string& out, const Workspace& ws, const Build& build, JsonLayout layout,
                   const std::vector<JsonMember>& lead = {}, const std::vector<JsonAt>& at = {},
                   const std::vector<JsonMember>& further = {});

// An object of the given members only, on one line (or a member a line).
void AppendJsonObject(std::string& out, const std::vector<JsonMember>& members,
                      JsonLayout layout = JsonLayout::kOneLine);

}  // namespace kurvato
