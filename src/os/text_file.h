// Text files as DOS programs know them: lines end in CR LF when written; any of
// CR LF, LF or CR ends a line when read, and reading sees every line end as
// CR LF. Code 26 (Ctrl-Z) or the physical end ends the input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kurvato {

// The reason for a failed file operation, in the program's own (English) words.
std::string ErrorText(int errorNumber);

class TextFileReader {
 public:
  static constexpr int kEnd = -1;

  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens a regular file (following links). False, with Error() set, for
  // anything else: a missing file, a directory, a device, a pipe.
  bool Open(const std::string& nativePath);
  // Reads the given bytes as if they were a file's content.
  void OpenBytes(std::string bytes);
  void Close();

  // The next character without taking it; kEnd at the end.
  int Peek();
  void Next();
  // The characters that follow in the buffer, up to the next line end, code
  // 26 or the buffer's end (see TextSource::Ahead); Skip(n) takes n of them.
  std::string_view Ahead() {
    // The rest of the run found last, while it lasts: the common case, inline.
    if (!presented_ && pos_ < runEnd_) return {buffer_.data() + pos_, runEnd_ - pos_};
    return FindRun();
  }
  void Skip(std::size_t n) {
    if (n == 0) return;
    pos_ += n;
    atLineStart_ = false;
  }
  // The run Ahead() gave stops at a line end or a code 26 in the buffer, not
  // at the buffer's end.
  bool AheadEndsToken() const { return runEnd_ < buffer_.size(); }
  // True before the first character and after each line end.
  bool AtLineStart() const { return atLineStart_; }
  // The end test: nothing more to read (the end, a Ctrl-Z, or a failed read).
  bool AtEnd() { return Peek() == kEnd; }

  // A read failed after the open; the input ended there.
  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }
  // The line (from 1) that the next character belongs to.
  int LineNumber() const { return line_; }

 private:
  std::string_view FindRun();
  int RawPeek();
  void RawNext() { ++pos_; }
  void Present();

  int fd_ = -1;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t chunk_ = 64 * 1024;  // how much the next read asks for
  std::size_t runEnd_ = 0;         // where the run Ahead() gave stops, while pos_ is below it
  bool rawEnd_ = false;
  bool failed_ = false;
  std::string error_;

  int current_ = kEnd;  // the character Peek gives, once presented
  bool presented_ = false;
  bool lineFeedDue_ = false;  // a line end has given its CR; its LF follows
  bool ended_ = false;
  bool atLineStart_ = true;
  int line_ = 1;
};

// Writes a text file so that the user never loses both the old and the new one:
// the text goes to a new file beside the old (named after it), which replaces
// it only when all of it has been written; such files that killed writers of
// the same name left are removed first. An append copies the old content
// first. Files that are not regular files (devices) are written in place. So
// is a file in a folder where no new file may be made: its old content is kept
// in memory and put back when the write fails, and a shorter text is padded
// with blanks to the old length before the file is cut, so that at every
// moment the file holds the old or the new text (and blanks behind it).
class TextFileWriter {
 public:
  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // The file's content is to be the new text only.
  bool Create(const std::string& nativePath);
  // The new text goes behind the file's present content.
  bool Append(const std::string& nativePath);

  void Write(std::string_view text) { text_ += text; }
  void WriteLine(std::string_view text = {}) {
    text_ += text;
    text_ += "\r\n";
  }

  // Writes the text and puts the file in place. False, with Error() set, when
  // any step failed; the old file is then as it was.
  bool Commit();
  const std::string& Error() const { return error_; }

 private:
  bool Start(const std::string& nativePath, bool append);
  bool StartInPlace(bool append);
  bool CommitInPlace();
  bool Fail(int errorNumber);
  void Discard();

  std::string target_;     // the file the user named (links followed)
  std::string temporary_;  // the new file beside it, or "" when written in place
  int fd_ = -1;
  std::string text_;
  std::string error_;
  bool failed_ = false;
  bool inPlace_ = false;    // a regular file written where it is
  bool append_ = false;     // in place: the text goes behind the old content
  std::string oldContent_;  // in place: what to put back when the write fails
};

}  // namespace kurvato
