#include "os/text_file_source.h"

#include <cerrno>
#include <optional>

#include "os/dos_path.h"
#include "os/file_exists.h"
#include "os/native_name.h"

namespace kurvato {

OpenedText OpenNamedText(const std::string& name) {
  OpenedText out;
  std::optional<std::string> path = FindNativePath(name);
  if (!path) {
    out.error = ErrorText(ENOENT);
    return out;
  }
  auto file = std::make_unique<TextFileSource>();
  if (!file->file.Open(*path)) {
    out.error = file->file.Error();
    return out;
  }
  out.source = std::move(file);
  return out;
}

OpenedText OpenExistingText(const std::string& name) {
  if (name.empty() || !FileExists(name)) return OpenedText{nullptr, ErrorText(ENOENT)};
  return OpenNamedText(name);
}

SystemNamedText OpenSystemNamedText(const std::string& nativeName) {
  SystemNamedText out;
  out.name = NativeNameToDos(nativeName);
  auto file = std::make_unique<TextFileSource>();
  if (file->file.Open(nativeName)) {
    out.opened.source = std::move(file);
    return out;
  }
  out.opened = OpenExistingText(out.name);
  if (!out.opened.source) out.opened.error = file->file.Error();
  return out;
}

}  // namespace kurvato
