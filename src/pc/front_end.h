// What shows the PC to a person (or to a test) and feeds it keys. The program
// waits in three places only, and each of them goes through here, so a front
// end presents the screen at exactly those moments.
#pragma once

#include <stdexcept>

namespace kurvato {

class Pc;

// Thrown out of a wait when no key can ever come (a key script used up, the
// terminal gone). The program then ends cleanly.
class InputExhausted : public std::runtime_error {
 public:
  InputExhausted() : std::runtime_error("no more keys") {}
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Blocks until the keyboard holds a key or a Ctrl-Break is pending.
  virtual void WaitForKey() = 0;
  // Lets pending input reach the keyboard without blocking (the key-pressed test).
  virtual void PollKeys() = 0;
  // Waits the given time, on the front end's clock.
  virtual void Delay(int milliseconds) = 0;
  // The console's bell character.
  virtual void Bell() = 0;

  // The PC this front end shows; set when the PC is made.
  void Attach(Pc& pc) { pc_ = &pc; }

 protected:
  Pc& AttachedPc() const { return *pc_; }

 private:
  Pc* pc_ = nullptr;
};

}  // namespace kurvato
