// The Graph command's options line: grids, title, then the plot.
#pragma once

#include "session/session.h"

namespace kurvato {

// Shows the options line and takes keys until G or Enter plots (the fit
// drawn when one is in force) or Q or Esc goes back to the menu.
void Graph(Session& s);

}  // namespace kurvato
