#include "data/fit_report.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void ShowFitReport(Session& s) {}
void PrintReport(Session& s) {}

}  // namespace kurvato
