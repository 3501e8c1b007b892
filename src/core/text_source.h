// Where typed or read numbers and lines come from: the current typed line of the
// console, or an open text file. Both look the same to the number reader: a run
// of characters in which every line ends with CR LF, and code 26 ends the input.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kurvato {

class TextSource {
 public:
  static constexpr int kEnd = -1;

  virtual ~TextSource() = default;
  // The next character without taking it. A console source that has used up its
  // typed line waits here for the user to type the next one; a file gives kEnd
  // at its end.
  virtual int Peek() = 0;
  // Takes the character Peek() gave.
  virtual void Next() = 0;
  // True when the current line has been used up, its end included, so that the
  // next Peek() must wait for (console) or start (file) a new line.
  virtual bool AtLineStart() const = 0;

  // The characters that follow, as many as a source has at hand, none of them
  // a line end or a code 26; empty when the next one must be taken through
  // Peek(). Readers take runs of a file this way rather than a character at
  // a time. Taking them is Skip(n), which is n times Next().
  virtual std::string_view Ahead() { return {}; }
  virtual void Skip(std::size_t n) {
    for (; n > 0; --n) Next();
  }
  // True when the character after the last run Ahead() gave is known, and is
  // a line end or a code 26: a token that reaches the run's end ends there.
  virtual bool AheadEndsToken() const { return false; }
};

// A file's text as a source: the readers of data files and tables also tell
// the line a fault lies in and a read that failed.
class FileTextSource : public TextSource {
 public:
  // The line (from 1) that the next character belongs to.
  virtual int LineNumber() const = 0;
  // A read failed after the open; the input ended there.
  virtual bool Failed() const = 0;
  virtual const std::string& Error() const = 0;
};

// A named file opened for reading, or the system's reason why it was not.
struct OpenedText {
  std::unique_ptr<FileTextSource> source;
  std::string error;
};

// A source over a fixed text: one cell of a table, a test's typed lines.
class StringSource final : public TextSource {
 public:
  explicit StringSource(std::string text) : text_(std::move(text)) {}
  int Peek() override {
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kEnd;
  }
  void Next() override {
    if (pos_ < text_.size()) ++pos_;
  }
  bool AtLineStart() const override { return pos_ == 0 || text_[pos_ - 1] == '\n'; }
  // What has not been taken yet.
  std::string Rest() const { return text_.substr(pos_); }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace kurvato
