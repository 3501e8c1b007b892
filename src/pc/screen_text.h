// Text that the terminal front end writes outside the PC screen: the request
// for a bigger terminal, and the final screen left behind on the normal screen.
#pragma once

#include <string>
#include <vector>

#include "pc/text_screen.h"

namespace kurvato {

// The request to enlarge a terminal of the given size, wrapped to its width.
std::vector<std::string> TooSmallNotice(int columns, int rows);

// The rows of the screen from the first to the last that is not blank, in
// UTF-8 with trailing blanks removed, each ending in a line feed. Empty when
// the whole screen is blank.
std::string FinalScreenText(const TextScreen& screen);

// All 25 rows the same way (a headless run's --print-screen).
std::string ScreenRowsUtf8(const TextScreen& screen);

}  // namespace kurvato
