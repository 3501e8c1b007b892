// What a fit came to, in the program's words: the line of a refused fit and
// the warning of one at the CAUTION limit.
#pragma once

#include <string>
#include <vector>

#include "core/build.h"
#include "numerics/polynomial_fit.h"

namespace kurvato {

// The line that says why a fit of NumTerms terms was refused; empty when the
// outcome is a fit (or no fit was tried).
std::string FitRefusalLine(const FitOutcome& outcome, int NumTerms);

// The warning for a fit whose coefficient error reached the CAUTION limit,
// "CAUTION!" first (the screen makes that line blink).
std::vector<std::string> CautionLines(const Build& build, const FitOutcome& outcome, int NumTerms);

}  // namespace kurvato
