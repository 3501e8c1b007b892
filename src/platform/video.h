// The display adapter: the two text modes and the graphics modes with their
// framebuffer. The console writes through it, so that console text lands in
// the framebuffer at its character cell while a graphics mode is on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/text_screen.h"

namespace kurvato {

enum class TextMode : std::uint8_t { kBlackWhite80 = 2, kColor80 = 3 };

class Video {
 public:
  bool InGraphicsMode() const { return graphics_; }
  // Back to a text mode: the framebuffer is no longer shown.
  void LeaveGraphics() { graphics_ = false; }

  // Console text on the graphics screen, at character cells of the 80x25 grid.
  void DrawTextCell(CellPos p, std::uint8_t ch, std::uint8_t attr);
  void FillTextCells(CellPos topLeft, CellPos bottomRight, std::uint8_t attr);
  // Moves the cell rows topLeft.row+1 .. bottomRight.row up by one within the
  // columns of the rectangle, and blanks the bottom row.
  void ScrollTextUp(CellPos topLeft, CellPos bottomRight, std::uint8_t attr);

 private:
  bool graphics_ = false;
};

}  // namespace kurvato
