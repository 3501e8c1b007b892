// The switch of a plot from the text console to the graphics screen, and the
// graphics state every plot sets up afresh.
#pragma once

#include <cstdint>
#include <memory>

#include "session/session.h"

namespace kurvato {

struct GraphicsState {
  std::int16_t GraphDriver = 0;
  std::int16_t GraphMode = 0;
  std::int16_t GraphErrorCode = 0;
  std::uint16_t ScreenMaxX = 0;
  std::uint16_t ScreenMaxY = 0;
  std::uint16_t MaxColor = 0;
  // The cursor cross of one plot; empty when the heap could not hold it.
  std::unique_ptr<std::uint8_t[]> CursorImage;
  std::uint16_t CursorImageSize = 0;
};

// Detects the adapter and enters its graphics mode, with console text drawn on
// the graphics screen from then on. When that fails it writes the error lines
// on the text screen, waits for a key (left unread) and returns false: the
// plot is given up and the data stay as they were.
bool InitPlotGraphics(Session& s, GraphicsState& g);
// The whole screen as viewport, clipping on.
void SetFullViewport(Session& s, const GraphicsState& g);
void FreeCursorImage(GraphicsState& g);

// EGA, EGA64 and VGA draw axes and marker centres in colour.
bool ColourDriver(const GraphicsState& g);

}  // namespace kurvato
