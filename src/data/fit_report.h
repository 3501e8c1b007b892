// The fit report on the screen and on the printer.
#pragma once

#include <string>
#include <vector>

#include "session/session.h"

namespace kurvato {

// The lines of the printed report, without line ends or the closing form
// feed: the normalisation note, every point (with its calculated value and
// residual when a fit is in force) and, with a fit, the coefficient block.
std::vector<std::string> ReportLines(const Workspace& ws, const Build& build);

void ShowFitReport(Session& s);
void PrintReport(Session& s);

}  // namespace kurvato
