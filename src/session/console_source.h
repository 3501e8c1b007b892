// The console as a source of numbers and lines: the current typed line with a
// line end behind it. What one read leaves stays for the next read, so a point
// number and its two values can be typed on one line.
#pragma once

#include <string>

#include "core/text_source.h"
#include "pc/console.h"

namespace kurvato {

class ConsoleSource : public TextSource {
 public:
  explicit ConsoleSource(Console& console) : console_(console) {}

  int Peek() override;
  void Next() override;
  bool AtLineStart() const override { return pos_ >= line_.size(); }
  // What is left of the typed line, its line end included; when it is used
  // up, the next typed line (waited for as Peek waits).
  const std::string& Rest();
  // What the reads take from here on in place of the rest of the typed line
  // (the screen keeps what was typed).
  void ReplaceRest(std::string rest);
  // Forgets what is left of the typed line.
  void Reset() {
    line_.clear();
    pos_ = 0;
  }

 private:
  Console& console_;
  std::string line_;  // from pos_ on, what is left
  std::size_t pos_ = 0;
};

// The number reads of the prompts: one token from the typed line, then the
// rest of the line discarded (most prompts) or left for the next read.
enum class LineRest { kDiscard, kKeep };

}  // namespace kurvato
