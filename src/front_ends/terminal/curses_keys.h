// The names of the key codes that the terminal library returns for the keys
// it recognises. Ctrl with the arrows, Home, End, PgUp and PgDn has no fixed
// code: the terminal description may declare sequences for them, and the
// usual ones are taught to the library where it does not.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "front_ends/terminal/key_decoder.h"

namespace kurvato {

class CursesKeys {
 public:
  // Call once the terminal's screen is set up.
  void Learn();
  std::optional<NamedKey> Name(int code) const;

 private:
  std::vector<std::pair<int, NamedKey>> learned_;
};

}  // namespace kurvato
