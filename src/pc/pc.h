// The small PC the program runs on: console, keyboard, video and the front end
// that shows it. One per run; tests make their own.
#pragma once

#include "pc/console.h"
#include "pc/front_end.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace kurvato {

class Pc {
 public:
  explicit Pc(FrontEnd& frontEnd) : frontEnd(frontEnd), console(video, keyboard, frontEnd) {
    frontEnd.Attach(*this);
  }
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  FrontEnd& frontEnd;
  Keyboard keyboard;
  Video video;
  Console console;
  // The BIOS equipment byte's bits 4 and 5 (initial video mode): 3 means an
  // 80x25 monochrome adapter.
  int initialVideoBits = 2;
  // The cursor shape's scan lines, as last set.
  int cursorStart = 0, cursorEnd = 7;
};

}  // namespace kurvato
