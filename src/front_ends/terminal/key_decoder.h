// Turns what a terminal sends into PC key presses: the bytes of typed text
// (UTF-8 or the locale's one-byte set, control characters) and the keys the terminal library has
// already recognised by their escape sequences.
#pragma once

#include <cstdint>

#include "front_ends/terminal/character_set.h"
#include "pc/pc_key.h"

namespace kurvato {

// Keys without a character of their own, as the terminal library names them.
enum class NamedKey : std::uint8_t {
  kUp,
  kDown,
  kLeft,
  kRight,
  kCtrlLeft,
  kCtrlRight,
  kHome,
  kEnd,
  kCtrlHome,
  kCtrlEnd,
  kPgUp,
  kPgDn,
  kCtrlPgUp,
  kCtrlPgDn,
  kIns,
  kDel,
  kShiftTab,
  kBackspace,
  kEnter,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

// What one piece of input means to the PC.
struct KeyEvent {
  enum class Kind : std::uint8_t { kNone, kKey, kBreak };
  Kind kind = Kind::kNone;
  PcKey key;

  static KeyEvent None() { return {}; }
  static KeyEvent Key(PcKey k) { return {Kind::kKey, k}; }
  static KeyEvent Break() { return {Kind::kBreak, {}}; }
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

KeyEvent DecodeNamedKey(NamedKey k);

// Assembles typed bytes into characters of the terminal's character set. A
// character that code page 437 has becomes its code; one it lacks, and bytes
// that are no character of the set, give nothing.
class KeyDecoder {
 public:
  explicit KeyDecoder(CharacterSet set = CharacterSet::kUtf8) : set_(set) {}
  KeyEvent Byte(std::uint8_t b);

 private:
  KeyEvent Character(char32_t u);

  CharacterSet set_;
  char32_t partial_ = 0;  // the bits of a multi-byte character so far
  int needed_ = 0;        // continuation bytes still to come
  char32_t least_ = 0;    // the smallest code point its length may encode
};

}  // namespace kurvato
