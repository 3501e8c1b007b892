// The frame of a plot and the one mapping of data values to pixels that the
// markers, the curve and the cursor share.
#pragma once

#include <cstdint>

#include "core/build.h"
#include "core/real.h"
#include "core/workspace.h"
#include "plot/fit_value.h"
#include "plot/graphics_mode.h"

namespace kurvato {

struct PlotFrame {
  std::int16_t FrameLeft = 4;
  std::int16_t FrameTop = 15;
  std::int16_t FrameRight = 0;
  std::int16_t FrameBottom = 0;
  Real XPerPixel;
  Real YPerPixel;
};

// The frame 4 pixels in from the screen's sides and 15 from its top and
// bottom, and the data units per pixel of the scales. The units per pixel are
// one extended division rounded once to Real in the coprocessor build, a Real
// division otherwise. The scales never have a zero range (plot_scales.h).
PlotFrame MakePlotFrame(const GraphicsState& g, const Workspace& ws, const Build& build);

// FrameLeft + Trunc((x - XMin) / XPerPixel) and FrameBottom - Trunc((y -
// YMin) / YPerPixel), in Real arithmetic. A value so far off the scales that
// its pixel would not fit 16 bits gets the nearest 16-bit position, beyond
// every screen; no value makes them fail.
std::int16_t PixelColumn(const PlotFrame& f, const Workspace& ws, Real x);
std::int16_t PixelRow(const PlotFrame& f, const Workspace& ws, Real y);
// The row of a fitted value; one beyond the Real range lies beyond the top or
// the bottom of every screen.
std::int16_t PixelRow(const PlotFrame& f, const Workspace& ws, const FitSample& y);

}  // namespace kurvato
