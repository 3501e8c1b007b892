// What a plot draws around its data: the frame, the axes through zero with
// their ticks, the optional grids, the scale labels and the title; and the
// marker of one data point.
#pragma once

#include <cstdint>

#include "plot/plot_frame.h"
#include "session/session.h"

namespace kurvato {

// A rectangle in the given colour; the drawing colour is kept.
void DrawBox(Video& v, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::uint16_t colour);
// A 5 x 3 outline in the drawing colour around (x, y), and the centre pixel
// in the given colour.
void DrawMarker(Video& v, std::int16_t x, std::int16_t y, std::uint16_t colour);
// Ticks, grids (as the workspace's grid flags say), the two thick axes in the
// axis colour, and the six labels on rows 1 and 25; the console cursor ends
// at (1, 1). An axis whose zero lies outside its range runs along the nearer
// side of the frame.
void DrawAxes(Session& s, const PlotFrame& f, std::uint16_t axisColour);
// The title centred on columns 13 to 80 of row 1.
void WriteTitle(Session& s);

}  // namespace kurvato
