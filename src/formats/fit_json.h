// A fit as one JSON object, its numbers in the report's own digits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/build.h"
#include "core/real.h"
#include "core/workspace.h"
#include "formats/interpolation_line.h"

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

// The fit's value at one X.
struct JsonAt {
  Real x;
  FitValue value;
};

// A text as a JSON string: quotes and backslashes escaped, control
// characters as escapes; other bytes as they are.
std::string JsonString(std::string_view text);

// The lead members, then program, version, points, order, xavg, favg,
// coefficients, errors, correlation, at (only when there are values: x and
// f, null where the fit has no value) and rows (x, f, fcalc, resid; null
// where a value in data units leaves the range of Real).
void AppendFitJson(std::string& out, const Workspace& ws, const Build& build, JsonLayout layout,
                   const std::vector<JsonMember>& lead = {}, const std::vector<JsonAt>& at = {});

// An object of the given members only, on one line.
void AppendJsonObject(std::string& out, const std::vector<JsonMember>& members);

}  // namespace kurvato
