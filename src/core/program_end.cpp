#include "core/program_end.h"

#include <string_view>

namespace kurvato {

ErrorLocation LocationOf(SourcePlace at) {
  // A stable 16-bit name for the file (FNV-1a of its base name), and the line.
  std::string_view file = at.file;
  if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
  }
  std::uint32_t h = 2166136261u;
  for (char c : file) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return ErrorLocation{static_cast<std::uint16_t>(h ^ (h >> 16)),
                       static_cast<std::uint16_t>(at.line)};
}

void RaiseRunTimeError(int code, const std::string& what, SourcePlace at) {
  throw RunTimeError(code, LocationOf(at), what);
}

}  // namespace kurvato
