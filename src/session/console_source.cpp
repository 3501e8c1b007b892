/*
 * Serves typed characters one by one; Peek alone reads a new line, once the old is used up.
 */
#include "session/console_source.h"

namespace kurvato {

int ConsoleSource::Peek() {
  if (pos_ >= line_.size()) {
    line_ = console_.ReadLine();
    line_ += "\r\n";
    pos_ = 0;
  }
  return static_cast<unsigned char>(line_[pos_]);
}

void ConsoleSource::Next() {
  if (pos_ < line_.size()) ++pos_;
}

}  // namespace kurvato
