// LsqFit: the points in X order, the order dialogue, the fit and its report.
#pragma once

#include "numerics/polynomial_fit.h"
#include "session/session.h"

namespace kurvato {

// Shows what the fit came to where the cursor stands: the refusal's line, or
// for a fit at the CAUTION limit the blinking CAUTION screen, which waits for
// a key. Nothing for a plain fit.
void ShowFitOutcome(Session& s, const FitOutcome& outcome, int NumTerms);

// The LsqFit command with data in hand.
void LsqFit(Session& s);

}  // namespace kurvato
