// A fit as one JSON object, its numbers in the report's own digits.
#pragma once

#include <iosfwd>

#include "core/build.h"
#include "core/workspace.h"

namespace kurvato {

// program, version, points, order, xavg, favg, coefficients, errors,
// correlation and rows (x, f, fcalc, resid; null where a value in data units
// leaves the range of Real).
void WriteJson(std::ostream& out, const Workspace& ws, const Build& build);

}  // namespace kurvato
