// One plot: scales, frame, markers, curve, and the optional cursor.
#pragma once

#include "shell/session.h"

namespace kurvato {

void PlotGraph(Session& s, bool HaveFit);

}  // namespace kurvato
