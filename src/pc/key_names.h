// The names of the PC's keys that have no character of their own, and of the
// few characters that are keys: one table for key scripts and front ends.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "pc/pc_key.h"

namespace kurvato {

struct KeyName {
  std::string_view name;
  PcKey key;
};

// Enter, Esc, Tab, S-Tab, BS, Space, the cursor keys and their Ctrl forms
// (C-Left ...), Ins, Del, F1 .. F12 and Bell.
std::span<const KeyName> KeyNames();

// The key of that name (case matters), if there is one.
std::optional<PcKey> KeyNamed(std::string_view name);

}  // namespace kurvato
