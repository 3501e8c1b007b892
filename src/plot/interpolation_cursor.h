// Reading the fit off the plot: a cross that rides on the curve, moved along
// X by the arrow keys, with X and the fitted value shown on row 1.
#pragma once

#include "plot/graphics_mode.h"
#include "plot/plot_frame.h"
#include "session/session.h"

namespace kurvato {

// Starts at the middle of the X scale and runs until Enter, Esc or Q. Right
// and Left move one pixel column, Ctrl+Right and Ctrl+Left 15 (by the second
// code of the key, so "M", "K", "t" and "s" move too); other codes are
// ignored. The cross stays within the frame; the readout shows the X of the
// column moved to, up to one step beyond the scale.
void InterpolationCursor(Session& s, const GraphicsState& g, const PlotFrame& f);

}  // namespace kurvato
