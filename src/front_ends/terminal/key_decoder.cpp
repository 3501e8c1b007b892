#include "front_ends/terminal/key_decoder.h"

#include <optional>

#include "core/cp437.h"

namespace kurvato {

KeyEvent DecodeNamedKey(NamedKey k) {
  using enum NamedKey;
  switch (k) {
    case kUp:
      return KeyEvent::Key(PcKey::Extended(scan::kUp));
    case kDown:
      return KeyEvent::Key(PcKey::Extended(scan::kDown));
    case kLeft:
      return KeyEvent::Key(PcKey::Extended(scan::kLeft));
    case kRight:
      return KeyEvent::Key(PcKey::Extended(scan::kRight));
    case kCtrlLeft:
      return KeyEvent::Key(PcKey::Extended(scan::kCtrlLeft));
    case kCtrlRight:
      return KeyEvent::Key(PcKey::Extended(scan::kCtrlRight));
    case kHome:
      return KeyEvent::Key(PcKey::Extended(scan::kHome));
    case kEnd:
      return KeyEvent::Key(PcKey::Extended(scan::kEnd));
    case kCtrlHome:
      return KeyEvent::Key(PcKey::Extended(scan::kCtrlHome));
    case kCtrlEnd:
      return KeyEvent::Key(PcKey::Extended(scan::kCtrlEnd));
    case kPgUp:
      return KeyEvent::Key(PcKey::Extended(scan::kPgUp));
    case kPgDn:
      return KeyEvent::Key(PcKey::Extended(scan::kPgDn));
    case kCtrlPgUp:
      return KeyEvent::Key(PcKey::Extended(scan::kCtrlPgUp));
    case kCtrlPgDn:
      return KeyEvent::Key(PcKey::Extended(scan::kCtrlPgDn));
    case kIns:
      return KeyEvent::Key(PcKey::Extended(scan::kIns));
    case kDel:
      return KeyEvent::Key(PcKey::Extended(scan::kDel));
    case kShiftTab:
      return KeyEvent::Key(PcKey::Extended(scan::kShiftTab));
    case kBackspace:
      return KeyEvent::Key(PcKey::Char(key::kBackspace));
    case kEnter:
      return KeyEvent::Key(PcKey::Char(key::kEnter));
    case kF11:
      return KeyEvent::Key(PcKey::Extended(scan::kF11));
    case kF12:
      return KeyEvent::Key(PcKey::Extended(scan::kF12));
    default:
      break;
  }
  int n = static_cast<int>(k) - static_cast<int>(kF1);
  return KeyEvent::Key(PcKey::Extended(static_cast<std::uint8_t>(scan::kF1 + n)));
}

KeyEvent KeyDecoder::Byte(std::uint8_t b) {
  if (needed_ > 0) {
    if ((b & 0xC0) == 0x80) {
      partial_ = (partial_ << 6) | (b & 0x3F);
      if (--needed_ > 0) return KeyEvent::None();
      return Character(partial_);
    }
    // A character cut short is dropped; the byte that cut it still counts.
    needed_ = 0;
  }
  if (b < 0x80) {
    switch (b) {
      case 0:
        // Ctrl-@ is the one key whose code is 0: the PC sends it as scan code 3,
        // and a bare 0 would swallow the next key as a scan code.
        return KeyEvent::Key(PcKey::Extended(scan::kCtrlAt));
      case 3:
        return KeyEvent::Break();
      case 8:
      case 127:
        return KeyEvent::Key(PcKey::Char(key::kBackspace));
      case '\n':
      case '\r':
        return KeyEvent::Key(PcKey::Char(key::kEnter));
      default:
        return KeyEvent::Key(PcKey::Char(b));
    }
  }
  if (set_ != CharacterSet::kUtf8) {
    // One byte a character: Latin-1's own above the C1 controls, nothing else.
    if (set_ == CharacterSet::kLatin1 && b >= 0xA0) {
      least_ = 0;
      return Character(b);
    }
    return KeyEvent::None();
  }
  if (b >= 0xC2 && b <= 0xDF) {
    partial_ = b & 0x1F;
    needed_ = 1;
    least_ = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    partial_ = b & 0x0F;
    needed_ = 2;
    least_ = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    partial_ = b & 0x07;
    needed_ = 3;
    least_ = 0x10000;
  }
  // Anything else (a stray continuation byte, C0, C1, F5..FF) starts nothing.
  return KeyEvent::None();
}

KeyEvent KeyDecoder::Character(char32_t u) {
  if (u < least_ || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return KeyEvent::None();
  std::optional<unsigned char> code = UnicodeToCp437(u);
  // The symbols that the screen shows for codes below 32 are only pictures:
  // typed, they must not act as Enter, Esc or Backspace.
  if (!code || *code < 32) return KeyEvent::None();
  return KeyEvent::Key(PcKey::Char(*code));
}

}  // namespace kurvato
