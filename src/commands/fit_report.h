// The fit report on the screen and on the printer.
#pragma once

#include <string>
#include <vector>

#include "session/session.h"

namespace kurvato {

void ShowFitReport(Session& s);
void PrintReport(Session& s);

}  // namespace kurvato
