#include "os/native_name.h"

#include "core/cp437.h"
#include "core/cp437_text.h"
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
  return Utf8ToCp437(nativeName);
}

}  // namespace kurvato
