// Key scripts: the keys a headless run types, written as text.
//
//   Plain characters stand for themselves; line ends in the script are ignored,
//   so a script may be laid out on several lines.
//   {Enter} {Esc} {Tab} {BS} {Space}      Enter, Esc, Tab, Backspace, blank
//   {S-Tab}                               Shift+Tab
//   {Left} {Right} {Up} {Down} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
//   {C-Left} {C-Right} {C-Home} {C-End} {C-PgUp} {C-PgDn}   with Ctrl
//   {F1} .. {F12}                         function keys
//   {Break}                               Ctrl-Break
//   {^Z} {^A} ...                         control characters
//   {#nnn}                                the character with code nnn (0..255)
//   {{ and }}                             a literal brace
//   {Wait nnn}                            let nnn milliseconds of virtual time pass
//   # at the start of a line              a comment line
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc_key.h"

namespace kurvato {

struct ScriptStep {
  enum class Kind : std::uint8_t { kKey, kBreak, kWait };
  Kind kind = Kind::kKey;
  PcKey key;
  int waitMilliseconds = 0;
  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
};

// Parses a script; on a malformed {name} returns false and names the problem in error.
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error);

}  // namespace kurvato
