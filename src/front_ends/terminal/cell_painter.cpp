#include "front_ends/terminal/cell_painter.h"

#include "core/cp437.h"

namespace kurvato {
namespace {

// The PC numbers its colours blue-green-red from bit 0; terminals number
// them red-green-blue.
constexpr std::array<int, 8> kTerminalColour{0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

CellLook LookOf(Cell cell, ColourDepth depth) {
  int fg = cell.attr & 0x0F;
  int bg = (cell.attr >> 4) & 0x07;
  CellLook look;
  look.glyph = Cp437ToUnicode(cell.ch);
  look.blink = (cell.attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::kSixteen:
      look.foreground = kTerminalColour[fg & 7] + (fg & 8);
      look.background = kTerminalColour[bg];
      break;
    case ColourDepth::kEight:
      look.foreground = kTerminalColour[fg & 7];
      look.background = kTerminalColour[bg];
      look.bold = (fg & 8) != 0;
      break;
    case ColourDepth::kMono:
      // Text in the colour of its background cannot be seen in colour either.
      if (fg == bg) look.glyph = U' ';
      look.bold = (fg & 8) != 0;
      look.reverse = bg != 0;
      break;
  }
  return look;
}

ColourPairs::Choice ColourPairs::For(int foreground, int background) {
  std::int16_t& pair = pairs_[(background & 15) * 16 + (foreground & 15)];
  if (pair != 0) return {pair, false};
  if (next_ >= available_) return {0, false};
  pair = static_cast<std::int16_t>(next_++);
  return {pair, true};
}

}  // namespace kurvato
