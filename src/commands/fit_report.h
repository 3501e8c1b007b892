// The fit report on the screen, after a fit.
#pragma once

#include "session/session.h"

namespace kurvato {

void ShowFitReport(Session& s);

}  // namespace kurvato
