#include "core/cp437_text.h"

#include <optional>

#include "core/cp437.h"
#include "core/utf8.h"

namespace kurvato {
namespace {

// One character from outside. A control character would act on the console
// (a line feed, a bell).
char Shown(char32_t u) {
  if (u < 0x80) return u < 0x20 ? '?' : static_cast<char>(u);
  std::optional<unsigned char> code = UnicodeToCp437(u);
  return code && *code >= 0x80 ? static_cast<char>(*code) : '?';
}

}  // namespace

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      out.push_back(c);
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = 1;
    std::optional<char32_t> u = DecodeUtf8(utf8, i, length);
    out.push_back(u ? Shown(*u) : '?');
    i += u ? length : 1;
  }
  return out;
}

std::string Latin1ToCp437(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (char c : latin1) {
    auto u = static_cast<unsigned char>(c);
    // 0x80..0x9F are Latin-1's second row of control characters.
    out.push_back(u >= 0x80 && u < 0xA0 ? '?' : Shown(u));
  }
  return out;
}

bool IsUtf8(std::string_view text, bool cutAtEnd) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    if (!DecodeUtf8(text, i, length)) {
      if (!cutAtEnd || i + length <= text.size()) return false;
      for (std::size_t k = i + 1; k < text.size(); ++k) {
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return false;
      }
      return true;
    }
    i += length;
  }
  return true;
}

}  // namespace kurvato
