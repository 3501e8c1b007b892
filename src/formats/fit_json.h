// A fit as one JSON object, its numbers in the report's own digits.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/build.h"
#include "core/workspace.h"

namespace kurvato {

// A member beyond the fit's own: its key and its value as JSON text.
struct JsonMember {
  std::string key;
  std::string value;
};

// program, version, points, order, xavg, favg, coefficients, errors,
// correlation, the further members in their order, and rows (x, f, fcalc,
// resid; null where a value in data units leaves the range of Real).
void WriteJson(std::ostream& out, const Workspace& ws, const Build& build,
               const std::vector<JsonMember>& further = {});

// A line of the program's as a JSON string: quotes and backslashes escaped.
std::string JsonString(std::string_view text);

// A Real as JSON: the digits of the standard real field, without its padding.
std::string JsonReal(Real value, const Build& build);

}  // namespace kurvato
