// How a PC screen cell looks in a terminal: its character in Unicode and its
// colour attribute in terms of the terminal's colours and video attributes.
#pragma once

#include <array>
#include <cstdint>

#include "pc/text_screen.h"

namespace kurvato {

// The colours a terminal can show, as far as the PC's sixteen need them.
enum class ColourDepth : std::uint8_t {
  kMono,     // no colours: brightness and reverse video only
  kEight,    // eight colours; bright foregrounds by bold
  kSixteen,  // the sixteen colours of the PC
};

struct CellLook {
  char32_t glyph = U' ';
  int foreground = -1;  // terminal colour numbers; -1 in monochrome
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

CellLook LookOf(Cell cell, ColourDepth depth);

// Hands out the terminal's colour pairs, one per foreground and background
// that the screen uses, as they are first needed.
class ColourPairs {
 public:
  // available: how many pairs the terminal has; pair 0 is its own default.
  explicit ColourPairs(int available) : available_(available) {}

  struct Choice {
    int pair = 0;        // 0 when the terminal has no pair left
    bool fresh = false;  // just handed out: the terminal must be told its colours
  };
  // Colours 0..15 each.
  Choice For(int foreground, int background);

 private:
  std::array<std::int16_t, 256> pairs_{};
  int available_;
  int next_ = 1;
};

}  // namespace kurvato
