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

const std::string& ConsoleSource::Rest() {
  Peek();
  line_.erase(0, pos_);
  pos_ = 0;
  return line_;
}

void ConsoleSource::ReplaceRest(std::string rest) {
  line_ = std::move(rest);
  pos_ = 0;
}

void ConsoleSource::Next() {
  if (pos_ < line_.size()) ++pos_;
}

}  // namespace kurvato
