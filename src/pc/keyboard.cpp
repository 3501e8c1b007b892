#include "pc/keyboard.h"

namespace kurvato {

void Keyboard::Push(PcKey k) {
  // A full buffer drops the key, as the PC's does, instead of growing without end.
  if (codes_.size() + 2 > kCapacity) return;
  if (k.extended) {
    codes_.push_back(0);
    codes_.push_back(k.scanCode);
  } else {
    codes_.push_back(k.code);
  }
}

std::uint8_t Keyboard::PopCode() {
  std::uint8_t c = codes_.front();
  codes_.pop_front();
  return c;
}

}  // namespace kurvato
