#include "front_ends/headless/headless_front_end.h"

#include "core/program_end.h"
#include "pc/pc.h"

namespace kurvato {

void HeadlessFrontEnd::Append(const KeyScript& more) {
  script_.steps.insert(script_.steps.end(), more.steps.begin(), more.steps.end());
}

bool HeadlessFrontEnd::FeedOne(Pc& pc) {
  while (next_ < script_.steps.size()) {
    const ScriptStep& step = script_.steps[next_++];
    switch (step.kind) {
      case ScriptStep::Kind::kWait:
        clock_ += step.waitMilliseconds;
        break;
      case ScriptStep::Kind::kBreak:
        pc.keyboard.NoteBreak();
        return true;
      case ScriptStep::Kind::kKey:
        pc.keyboard.Push(step.key);
        return true;
    }
  }
  return false;
}

void HeadlessFrontEnd::WaitForKey() {
  Pc& pc = AttachedPc();
  ++waits_;
  bellsSinceWait_ = 0;
  if (pc.keyboard.HasCode() || pc.keyboard.BreakPending()) return;
  if (!FeedOne(pc)) throw InputExhausted();
}

void HeadlessFrontEnd::PollKeys() {
  // A poll is a wait too: the cursor blinks and the notice screen poll until a
  // key comes, so a used-up script must end them.
  WaitForKey();
}

void HeadlessFrontEnd::Delay(int milliseconds) {
  Pc& pc = AttachedPc();
  if (onDelay) onDelay(pc, milliseconds);
  if (milliseconds > 0) clock_ += milliseconds;
}

void HeadlessFrontEnd::Bell() {
  ++bells_;
}

}  // namespace kurvato
