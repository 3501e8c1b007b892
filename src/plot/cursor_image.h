// The cross of the interpolation cursor: drawn once on the empty screen,
// taken as a picture, and shown by putting that picture on with XOR twice.
#pragma once

#include <cstdint>

#include "plot/graphics_mode.h"
#include "session/session.h"

namespace kurvato {

inline constexpr std::uint8_t CursorHalfWidth = 10;
inline constexpr std::uint8_t CursorHalfHeight = 6;

// Takes the cross (the two diagonals of a (2hw+1) x (2hh+1) rectangle at the
// screen's centre) into g.CursorImage and leaves the screen as it was. When
// the heap cannot hold the picture, the plot goes on without it.
void MakeCursorImage(Video& v, GraphicsState& g, std::uint8_t hw, std::uint8_t hh);
// The cross centred on (column, row) for 10 ms, then the pixels beneath it as
// they were. Near the screen's edges the cross is cut at the edge. Without a
// picture only the 10 ms pass.
void BlinkCursor(Session& s, const GraphicsState& g, std::int16_t column, std::int16_t row);

}  // namespace kurvato
