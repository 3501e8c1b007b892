#include "os/native_name.h"

#include <optional>

#include "core/cp437.h"
#include "core/utf8.h"

namespace kurvato {

std::string DosNameToNative(std::string_view dosName) {
  std::string out;
  out.reserve(dosName.size());
  for (char c : dosName) {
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
