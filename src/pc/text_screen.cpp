#include "pc/text_screen.h"

namespace kurvato {

void TextScreen::Fill(Cell c) {
  for (auto& row : cells_) row.fill(c);
}

std::string TextScreen::RowText(int row) const {
  std::string s;
  for (const Cell& c : cells_[row - 1]) s.push_back(static_cast<char>(c.ch));
  return s;
}

}  // namespace kurvato
