#include "front_ends/terminal/curses_keys.h"

#include <curses.h>

#include <cstdlib>

namespace kurvato {
namespace {

struct KnownKey {
  const char* capability;    // extended terminfo name, if there is one
  const char* sequences[3];  // what common terminals send, declared or not
  NamedKey name;
};

// xterm and its followers send CSI 1;5 X (or CSI n;5 ~) for Ctrl with a key;
// rxvt sends ESC O x in lower case for the arrows and CSI n ^ for the others.
// The plain keys are here for terminals that ignore the keypad mode the
// library asks for and send the other form of the arrows.
constexpr KnownKey kKnown[] = {
    {"kLFT5", {"\033[1;5D", "\033[5D", "\033Od"}, NamedKey::kCtrlLeft},
    {"kRIT5", {"\033[1;5C", "\033[5C", "\033Oc"}, NamedKey::kCtrlRight},
    {"kHOM5", {"\033[1;5H", "\033[7^", nullptr}, NamedKey::kCtrlHome},
    {"kEND5", {"\033[1;5F", "\033[8^", nullptr}, NamedKey::kCtrlEnd},
    {"kPRV5", {"\033[5;5~", "\033[5^", nullptr}, NamedKey::kCtrlPgUp},
    {"kNXT5", {"\033[6;5~", "\033[6^", nullptr}, NamedKey::kCtrlPgDn},
    {nullptr, {"\033[A", "\033OA", nullptr}, NamedKey::kUp},
    {nullptr, {"\033[B", "\033OB", nullptr}, NamedKey::kDown},
    {nullptr, {"\033[C", "\033OC", nullptr}, NamedKey::kRight},
    {nullptr, {"\033[D", "\033OD", nullptr}, NamedKey::kLeft},
    {nullptr, {"\033[H", "\033OH", "\033[1~"}, NamedKey::kHome},
    {nullptr, {"\033[F", "\033OF", "\033[4~"}, NamedKey::kEnd},
    {nullptr, {"\033[5~", nullptr, nullptr}, NamedKey::kPgUp},
    {nullptr, {"\033[6~", nullptr, nullptr}, NamedKey::kPgDn},
    {nullptr, {"\033[2~", nullptr, nullptr}, NamedKey::kIns},
    {nullptr, {"\033[3~", nullptr, nullptr}, NamedKey::kDel},
};

bool CodeTaken(int code) {
  char* bound = keybound(code, 0);
  std::free(bound);
  return bound != nullptr;
}

}  // namespace

void CursesKeys::Learn() {
  learned_.clear();
  int next = KEY_MAX + 1;
  auto bind = [&](const char* sequence, NamedKey name) {
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1) || *sequence == '\0') return;
    int code = key_defined(sequence);
    if (code == 0) {
      // Unknown to the library: give it a code of our own.
      while (CodeTaken(next)) ++next;
      if (define_key(sequence, next) != OK) return;
      code = next++;
    }
    if (code > 0) learned_.emplace_back(code, name);
  };
  for (const KnownKey& k : kKnown) {
    if (k.capability) bind(tigetstr(k.capability), k.name);
    for (const char* s : k.sequences) bind(s, k.name);
  }
}

std::optional<NamedKey> CursesKeys::Name(int code) const {
  switch (code) {
    case KEY_UP:
      return NamedKey::kUp;
    case KEY_DOWN:
      return NamedKey::kDown;
    case KEY_LEFT:
      return NamedKey::kLeft;
    case KEY_RIGHT:
      return NamedKey::kRight;
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return NamedKey::kHome;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return NamedKey::kEnd;
    case KEY_PPAGE:
    case KEY_A3:
      return NamedKey::kPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return NamedKey::kPgDn;
    case KEY_IC:
      return NamedKey::kIns;
    case KEY_DC:
      return NamedKey::kDel;
    case KEY_BTAB:
      return NamedKey::kShiftTab;
    case KEY_BACKSPACE:
      return NamedKey::kBackspace;
    case KEY_ENTER:
      return NamedKey::kEnter;
    default:
      break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(12)) {
    return static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + code - KEY_F(1));
  }
  for (const auto& [learned, name] : learned_) {
    if (learned == code) return name;
  }
  return std::nullopt;
}

}  // namespace kurvato
