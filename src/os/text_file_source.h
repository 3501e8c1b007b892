// A text file as a source of numbers and lines for the number reader.
#pragma once

#include <string>

#include "core/text_source.h"
#include "os/text_file.h"

namespace kurvato {

class TextFileSource final : public FileTextSource {
 public:
  static_assert(TextFileReader::kEnd == TextSource::kEnd);

  int Peek() override { return file.Peek(); }
  void Next() override { file.Next(); }
  bool AtLineStart() const override { return file.AtLineStart(); }
  std::string_view Ahead() override { return file.Ahead(); }
  void Skip(std::size_t n) override { file.Skip(n); }
  bool AheadEndsToken() const override { return file.AheadEndsToken(); }
  int LineNumber() const override { return file.LineNumber(); }
  bool Failed() const override { return file.Failed(); }
  const std::string& Error() const override { return file.Error(); }

  TextFileReader file;
};

// Opens the file of that (DOS) name for reading.
OpenedText OpenNamedText(const std::string& name);
// The same for a name that must also pass the directory search for an
// existing file (no wildcards, no directory).
OpenedText OpenExistingText(const std::string& name);

// A file the system names (a command-line argument, in UTF-8): opened as
// given, or, when that fails, as the name shown finds it at F (in either
// case); and its name as names from the disk are shown, in code page 437.
struct SystemNamedText {
  std::string name;
  OpenedText opened;
};
SystemNamedText OpenSystemNamedText(const std::string& nativeName);

}  // namespace kurvato
