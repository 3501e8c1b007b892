#include "os/file_exists.h"

#include <dirent.h>
#include <sys/stat.h>

#include "os/dos_directory.h"
#include "os/dos_path.h"
#include "os/native_name.h"

namespace kurvato {
namespace {

// The answer the directory search would give, found without reading the
// whole directory when the name is spelled as its entry is: such an entry
// that is no directory is a file the search admits. Nothing when only the
// search can tell (no such entry, a directory of that spelling, a name that
// does not come back as typed from the file system's spelling).
std::optional<bool> SpelledEntryIsFile(std::string_view name) {
  if (BeginsWithDrive(name) || HasWildcards(name)) return std::nullopt;
  SplitName split = SplitDosName(name);
  if (split.last.empty()) return std::nullopt;
  std::string native = DosNameToNative(split.last);
  if (NativeNameToDos(native) != split.last) return std::nullopt;
  std::optional<std::string> directory = FindNativeDirectory(split.directory);
  if (!directory) return false;
  const std::string path = *directory + "/" + native;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::nullopt;
  // The search lists the directory: one that cannot be read finds nothing.
  DIR* dir = ::opendir(directory->c_str());
  if (dir == nullptr) return false;
  ::closedir(dir);
  return true;
}

}  // namespace

bool FileExists(std::string_view name) {
  // The search reads every entry of the directory, for each file of a
  // batch fit: the exact spelling is looked up first.
  if (std::optional<bool> spelled = SpelledEntryIsFile(name)) return *spelled;
  constexpr std::uint8_t kFiles = dos_attr::kReadOnly | dos_attr::kHidden | dos_attr::kSystem;
  SearchRec search;
  bool found = FindFirst(name, kFiles, search) == 0;
  // A "?" may stand for a character the PC cannot show: such a name exists
  // when it names its entry, not when it merely matches others.
  return found && (!HasWildcards(name) || FindNativePath(name).has_value());
}

}  // namespace kurvato
