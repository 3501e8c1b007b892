#include "os/native_name.h"

#include "core/cp437_text.h"

namespace kurvato {

std::string DosNameToNative(std::string_view dosName) {
  return Cp437ToUtf8(dosName);
}

std::string NativeNameToDos(std::string_view nativeName) {
  return Utf8ToCp437(nativeName);
}

}  // namespace kurvato
