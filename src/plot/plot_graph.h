// One plot: scales, frame, markers, curve, and the optional cursor.
#pragma once

#include "plot/graphics_mode.h"
#include "plot/plot_frame.h"
#include "session/session.h"

namespace kurvato {

// Settles the scales on the text screen, enters the graphics mode and draws
// the frame, axes, labels, title, the data markers and, with HaveFit, the
// fitted curve; then the interpolation cursor when ws.InterpCursor is set.
// Returns with the picture on the screen (or at once when the scales were
// refused or the graphics mode could not start).
void PlotGraph(Session& s, bool HaveFit);
// The plot with the scales as they stand: PlotGraph past the scale dialogue.
void DrawPlot(Session& s, bool HaveFit);

// The fitted curve: one pixel per column from XMin while x <= XMax, each held
// within the frame. Sampled by repeated addition of XPerPixel; where that sum
// stops growing (a narrow range far from zero) the next Real above x is taken
// instead, so the loop always ends.
void DrawCurve(Session& s, const GraphicsState& g, const PlotFrame& f);

}  // namespace kurvato
