// Print: the fit report on the printer.
#pragma once

#include "session/session.h"

namespace kurvato {

// The report as the printer gets it, one job; a printer that cannot be
// written is said in one line above the return prompt.
void PrintReport(Session& s);

}  // namespace kurvato
