// The 80x25 screen of character cells: a code-page-437 character and a colour
// attribute each (low nibble foreground, bits 4-6 background, bit 7 blink).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kurvato {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// A place on the 80x25 grid, 1-based, absolute (not window-relative).
struct CellPos {
  int column = 1;
  int row = 1;
};

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
 public:
  Cell& At(CellPos p) { return cells_[p.row - 1][p.column - 1]; }
  const Cell& At(CellPos p) const { return cells_[p.row - 1][p.column - 1]; }
  void Fill(Cell c);
  // Row 1..25 as text (characters only, trailing blanks kept).
  std::string RowText(int row) const;

 private:
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
};

}  // namespace kurvato
