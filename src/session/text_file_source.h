// A text file as a source of numbers and lines for the number reader.
#pragma once

#include "core/text_source.h"
#include "platform/text_file.h"

namespace kurvato {

class TextFileSource final : public TextSource {
 public:
  static_assert(TextFileReader::kEnd == TextSource::kEnd);

  int Peek() override { return file.Peek(); }
  void Next() override { file.Next(); }
  bool AtLineStart() const override { return file.AtLineStart(); }

  TextFileReader file;
};

}  // namespace kurvato
