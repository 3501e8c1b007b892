#include "os/file_exists.h"

#include "os/dos_directory.h"
#include "os/dos_path.h"

namespace kurvato {

bool FileExists(std::string_view name) {
  constexpr std::uint8_t kFiles = dos_attr::kReadOnly | dos_attr::kHidden | dos_attr::kSystem;
  SearchRec search;
  bool found = FindFirst(name, kFiles, search) == 0;
  // A "?" may stand for a character the PC cannot show: such a name exists
  // when it names its entry, not when it merely matches others.
  return found && (!HasWildcards(name) || FindNativePath(name).has_value());
}

}  // namespace kurvato
