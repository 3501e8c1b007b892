// Runs a key script without a terminal, on virtual time. Keys are handed to the
// program one at a time, each when it next waits for one, as a person types
// them. When the script is used up, the next wait ends the run cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "front_ends/headless/key_script.h"
#include "pc/front_end.h"

namespace kurvato {

class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(KeyScript script = {}) : script_(std::move(script)) {}

  void Append(const KeyScript& more);
  void WaitForKey() override;
  void PollKeys() override;
  void Delay(int milliseconds) override;
  void Bell() override;

  std::int64_t VirtualMilliseconds() const { return clock_; }
  int Bells() const { return bells_; }
  void ResetBells() { bells_ = 0; }
  bool ScriptUsedUp() const { return next_ >= script_.steps.size(); }
  // Every wait counts; a command that stops consuming keys shows as many waits.
  std::int64_t Waits() const { return waits_; }
  // Called at every delay, before the time passes: tests look at what a delay
  // shows (a message that the next step overwrites).
  std::function<void(Pc&, int)> onDelay;

 private:
  // Feeds the next key (running any waits and breaks before it). False when
  // the script has nothing more.
  bool FeedOne(Pc& pc);

  KeyScript script_;
  std::size_t next_ = 0;
  std::int64_t clock_ = 0;
  std::int64_t waits_ = 0;
  int bells_ = 0;
  int bellsSinceWait_ = 0;
};

// A prompt that beeps and asks again forever without waiting for a key is a
// fault; a headless run ends it through the report instead of spinning.
inline constexpr int kMaxBellsWithoutAWait = 100000;

}  // namespace kurvato
