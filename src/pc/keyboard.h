// The keyboard buffer. Front ends put keys in; the program takes them out as
// the PC would: one code at a time, an extended key as 0 and then its scan code.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>

#include "pc/pc_key.h"

namespace kurvato {

class Keyboard {
 public:
  static constexpr std::size_t kCapacity = 4096;

  void Push(PcKey k);
  bool HasCode() const { return !codes_.empty(); }
  std::uint8_t PopCode();
  // Puts a character code taken by PopCode back in front, to be read again.
  void Unread(std::uint8_t code) { codes_.push_front(code); }
  void Clear() { codes_.clear(); }

  // Ctrl-Break is noted when it happens (possibly from a signal handler) and
  // acted on by the console at its next key read or output.
  void NoteBreak() { breakPending_.store(true); }
  bool TakeBreak() { return breakPending_.exchange(false); }
  bool BreakPending() const { return breakPending_.load(); }

 private:
  std::deque<std::uint8_t> codes_;
  std::atomic<bool> breakPending_{false};
};

}  // namespace kurvato
