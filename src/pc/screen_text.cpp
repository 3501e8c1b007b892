#include "pc/screen_text.h"

#include <sstream>

#include "core/cp437.h"
#include "core/utf8.h"

namespace kurvato {
namespace {

// A row's text without its trailing blanks; code 0 and 255 show as blanks too.
std::string RowUtf8(const TextScreen& screen, int row) {
  int last = 0;
  for (int c = 1; c <= kScreenColumns; ++c) {
    std::uint8_t ch = screen.At({c, row}).ch;
    if (ch != ' ' && ch != 0 && ch != 255) last = c;
  }
  std::string out;
  for (int c = 1; c <= last; ++c) AppendUtf8(out, Cp437ToUnicode(screen.At({c, row}).ch));
  return out;
}

}  // namespace

std::vector<std::string> TooSmallNotice(int columns, int rows) {
  std::ostringstream text;
  text << "Kurvato needs a terminal of at least " << kScreenColumns << 'x' << kScreenRows
       << " characters; this one is " << columns << 'x' << rows << ". Please enlarge it.";
  std::istringstream words(text.str());
  std::vector<std::string> lines;
  std::string word;
  int width = columns < 1 ? 1 : columns;
  while (words >> word) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= static_cast<size_t>(width)) {
      lines.back() += ' ' + word;
      continue;
    }
    // A word longer than the line is cut into pieces of the width.
    for (std::size_t at = 0; at < word.size(); at += width) lines.push_back(word.substr(at, width));
  }
  return lines;
}

std::string FinalScreenText(const TextScreen& screen) {
  // From the top: after Quit the screen's first row is empty, and that empty
  // line belongs to what the program leaves behind.
  int last = 0;
  for (int r = 1; r <= kScreenRows; ++r) {
    if (!RowUtf8(screen, r).empty()) last = r;
  }
  std::string out;
  for (int r = 1; r <= last; ++r) out += RowUtf8(screen, r) + '\n';
  return out;
}

std::string ScreenRowsUtf8(const TextScreen& screen) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) out += RowUtf8(screen, r) + '\n';
  return out;
}

}  // namespace kurvato
