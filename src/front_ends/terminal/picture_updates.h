// When the terminal is sent a new picture of the graphics screen: only when
// the screen changed since the last one, and not more often than the eye
// needs, however often the program stops to wait or to look for a key.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "pc/text_screen.h"

namespace kurvato {

class Video;

class PictureUpdates {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Between the end of one picture and the start of the next.
  static constexpr std::chrono::milliseconds kInterval{30};
  // How long polls must go on without a wait before they show pictures.
  static constexpr std::chrono::milliseconds kPollsAlone{100};

  enum class Moment {
    kWait,  // a key read or a delay: the program rests on what it drew
    kPoll,  // a key-pressed test: the program goes on at once
  };
  enum class Step {
    kNone,   // the terminal shows this screen already, or the moment does not count
    kSend,   // send it now (it counts as shown from here on)
    kLater,  // changed, but too soon after the last one: ask again at NextChance
  };

  // The graphics screen and the console cells on it, as the program leaves
  // them at a moment. A poll shows nothing while waits come between polls:
  // the interpolation cursor polls right after it took its cross away and
  // puts it back at once, so what a poll sees is never on the PC's screen
  // for longer than an instant, and sending it would make the cross flicker.
  Step Consider(Moment moment, TimePoint now, const Video& video, const TextScreen& text);
  // The picture Consider said to send has been written, at done.
  void Sent(TimePoint done) { lastSent_ = done; }
  // The earliest time the next picture may go.
  TimePoint NextChance() const { return lastSent_ + kInterval; }
  // The terminal no longer shows the picture (text mode, a cleared screen).
  void Forget() { shownValid_ = false; }

 private:
  bool Shows(const Video& video, const TextScreen& text) const;

  bool shownValid_ = false;
  int shownWidth_ = 0, shownHeight_ = 0;
  std::vector<std::uint8_t> shownPixels_;
  std::array<Cell, kScreenColumns * kScreenRows> shownCells_{};
  TimePoint lastSent_{};
  bool waited_ = false;
  TimePoint lastWait_{};
};

}  // namespace kurvato
