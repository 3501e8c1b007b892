// The graphics screen for terminals that show no pixels: each of the 80x25
// character cells drawn with one character in one colour pair. Console text
// on the graphics screen stays text; everything else becomes braille dots.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/cp437_font.h"
#include "pc/drawing_list.h"
#include "pc/text_screen.h"

namespace kurvato {

struct BlockCell {
  char32_t glyph = U' ';
  std::uint8_t fg = 7;  // PC colours 0..15
  std::uint8_t bg = 0;
  friend bool operator==(const BlockCell&, const BlockCell&) = default;
};

struct GraphicsScreen {
  int width = 0;
  int height = 0;
  const std::uint8_t* indexed = nullptr;  // one colour index per pixel, rows from the top
  const std::array<std::uint32_t, 16>* palette = nullptr;  // index -> 0xRRGGBB
  // The console's character cells on this screen and the font drawn in them.
  int cellWidth = 8;
  int cellHeight = 14;
  const BitmapFont* font = nullptr;  // nullptr: the 8x14 font
  // What was drawn: where the data markers are and the cursor's cross.
  const DrawingList* drawn = nullptr;
};

// The 80x25 cells, row by row. A cell where the console wrote a visible
// character shows that character, in the colours its pixels have on the
// screen. Any other cell shows its pixels as a braille character: each of
// the 2x4 dots stands for a block of pixels and is on when any of them is
// not black, so that one-pixel lines survive; the dots take the colour most
// of those pixels have. The cell rows split the screen's height evenly, so
// a 640x200 or 640x480 screen fills the 25 rows as well; console rows whose
// pixel rows do not match a cell row go to the cell row holding their middle.
// Off the text rows, the cell of each data marker of the drawing shows a
// marker glyph in the marker's centre colour, and the cross, drawn whole,
// has a cross glyph at its centre, reversed in its colour.
std::vector<BlockCell> BlockPicture(const GraphicsScreen& screen, const TextScreen& text);

// The PC colour 0..15 nearest to an 0xRRGGBB value.
std::uint8_t NearestPcColour(std::uint32_t rgb);

}  // namespace kurvato
