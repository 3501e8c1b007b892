#include "plot/plot_graph.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void PlotGraph(Session& s, bool HaveFit) {}

}  // namespace kurvato
