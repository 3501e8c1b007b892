#include "platform/native_name.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace kurvato {
namespace {

// The character that starts at text[i], and its length in bytes; nothing for
// a byte that does not start a well-formed sequence (overlong forms and
// surrogates included).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  char32_t u = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, u = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, u = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, u = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    u = (u << 6) | (byte(i + k) & 0x3F);
  }
  if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  return u;
}

}  // namespace

std::string DosNameToNative(std::string_view dosName) {
  std::string out;
  out.reserve(dosName.size());
  for (char c : dosName) {
    // Where char is signed, codes from 0x80 up would be negative and pass for ASCII without this
    // cast.
    auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      out.push_back(c);
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
  return out;
}

std::string NativeNameToDos(std::string_view nativeName) {
  std::string out;
  out.reserve(nativeName.size());
  for (std::size_t i = 0; i < nativeName.size();) {
    auto lead = static_cast<unsigned char>(nativeName[i]);
    if (lead < 0x80) {
      // A control character would act on the console (a line feed, a bell).
      out.push_back(lead < 0x20 ? '?' : nativeName[i]);
      ++i;
      continue;
    }
    std::size_t length = 1;
    std::optional<char32_t> u = DecodeUtf8(nativeName, i, length);
    if (!u) {
      out.push_back('?');
      // Moving on by a single byte lets decoding pick up again at the next valid character.
      ++i;
      continue;
    }
    std::optional<unsigned char> code = UnicodeToCp437(*u);
    out.push_back(code && *code >= 0x80 ? static_cast<char>(*code) : '?');
    i += length;
  }
  return out;
}

}  // namespace kurvato
