// Keys as the PC delivers them: a character code, or 0 followed by a scan code
// for a key that has no character.
#pragma once

#include <cstdint>

namespace kurvato {

// Scan codes of the keys that carry none of their own characters.
namespace scan {
// Ctrl-@, the one key whose character would be 0, and Shift+Tab.
inline constexpr std::uint8_t kCtrlAt = 3, kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59, kF10 = 68, kF11 = 133, kF12 = 134;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                              kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr std::uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                              kCtrlHome = 119, kCtrlPgUp = 132;
// F1..F10 follow one another; F11 and F12 came later, elsewhere.
constexpr std::uint8_t FunctionKey(int n) {
  return n == 11 ? kF11 : n == 12 ? kF12 : static_cast<std::uint8_t>(kF1 + n - 1);
}
}  // namespace scan

namespace key {
inline constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kCtrlZ = 26, kEsc = 27;
inline constexpr std::uint8_t kBell = 7;
}  // namespace key

// A key taken in upper case, as commands and answers are: letters a..z only,
// every other code as it is.
constexpr char UpperKey(std::uint8_t code) {
  return static_cast<char>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
}

// One key press: a character, or an extended key (character 0 and a scan code).
struct PcKey {
  std::uint8_t code = 0;
  std::uint8_t scanCode = 0;
  bool extended = false;

  static constexpr PcKey Char(std::uint8_t c) { return PcKey{c, 0, false}; }
  static constexpr PcKey Extended(std::uint8_t s) { return PcKey{0, s, true}; }
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

}  // namespace kurvato
