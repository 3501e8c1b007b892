// The plot the Graph command draws when it is asked nothing, made without a
// screen or a key: for pictures of a fit that no one looks at on a screen.
#pragma once

#include <string>

#include "core/build.h"
#include "core/workspace.h"
#include "pc/video.h"

namespace kurvato {

struct DefaultGraph {
  // The graphics screen as the plot leaves it, with the list of what was
  // drawn; no picture when the scales were refused.
  Video video;
  // The first line of the refusal when the data's scales lie beyond the
  // scale limit; empty when there is a picture.
  std::string refusal;
};

// What G and Enter at the Graph options line draw for the points (and the
// fit, when HaveFit) of data, as the first plot of those data: the scales
// from the data, no grid, no title, in the work screen's colours on a colour
// display, on a PC of its own with that adapter.
DefaultGraph DrawDefaultGraph(const Build& build, const Workspace& data, Adapter adapter);

}  // namespace kurvato
