// LsqFit: the points in X order, the order dialogue, the fit and its report.
#pragma once

#include <string>
#include <vector>

#include "numerics/polynomial_fit.h"
#include "session/session.h"

namespace kurvato {

// The line that says why a fit of NumTerms terms was refused; empty when the
// outcome is a fit (or no fit was tried).
std::string FitRefusalLine(const FitOutcome& outcome, int NumTerms);

// The warning for a fit whose coefficient error reached the CAUTION limit,
// "CAUTION!" first (the screen makes that line blink).
std::vector<std::string> CautionLines(const Build& build, const FitOutcome& outcome, int NumTerms);

// Shows what the fit came to where the cursor stands: the refusal's line, or
// for a fit at the CAUTION limit the blinking CAUTION screen, which waits for
// a key. Nothing for a plain fit.
void ShowFitOutcome(Session& s, const FitOutcome& outcome, int NumTerms);

// The LsqFit command with data in hand.
void LsqFitCommand(Session& s);

}  // namespace kurvato
