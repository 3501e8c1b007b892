#include "os/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "os/native_name.h"

namespace kurvato {
namespace {

char FoldCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// A "*" names no entry. A "?" names only an entry that is shown with a "?"
// there (one that holds a character the PC lacks), never a new file.
bool HasRunWildcard(std::string_view name) {
  return name.find('*') != name.npos;
}

// A native directory path in which "" stands for the current directory.
std::string Listable(const std::string& directory) {
  return directory.empty() ? std::string(".") : directory;
}

std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(Listable(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The name of the entry of a directory that a typed part names: the entry
// spelled as typed (in UTF-8) when there is one, otherwise one that the PC
// shows as typed but for the case of ASCII letters: one shown exactly so
// first, then the first in byte order. A "?" that stands for a character the
// PC lacks is matched so, which makes every listed name find its entry.
std::optional<std::string> MatchEntryName(const std::string& directory, const std::string& part) {
  std::string native = DosNameToNative(part);
  struct stat st {};
  if (::lstat(Join(directory, native).c_str(), &st) == 0) return native;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(Listable(directory).c_str()), ::closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  bool bestExact = false;
  while (const dirent* e = ::readdir(dir.get())) {
    std::string_view name = e->d_name;
    std::string shown = NativeNameToDos(name);
    if (!SameNameIgnoringCase(shown, part)) continue;
    bool exact = shown == part;
    if (!best || (exact && !bestExact) || (exact == bestExact && name < *best)) {
      best = std::string(name);
      bestExact = exact;
    }
  }
  return best;
}

// As FindNativeDirectory, with "" for the current directory.
std::optional<std::string> ResolveDirectory(std::string_view typedDirectory) {
  if (BeginsWithDrive(typedDirectory) || HasRunWildcard(typedDirectory)) return std::nullopt;
  std::string path = WithSlashes(typedDirectory);
  std::string resolved = (!path.empty() && path[0] == '/') ? "/" : "";
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    i = end + 1;
    if (part.empty()) continue;
    if (part == "." || part == "..") {
      resolved = Join(resolved, part);
    } else {
      std::optional<std::string> name = MatchEntryName(resolved, part);
      if (!name) return std::nullopt;
      resolved = Join(resolved, *name);
    }
    if (!IsDirectory(resolved)) return std::nullopt;
  }
  return resolved;
}

}  // namespace

bool BeginsWithDrive(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return false;
  char c = FoldCase(name[0]);
  return c >= 'A' && c <= 'Z';
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != name.npos;
}

std::string WithSlashes(std::string_view name) {
  std::string s(name);
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

SplitName SplitDosName(std::string_view typed) {
  std::size_t i = typed.size();
  while (i > 0 && !IsSeparator(typed[i - 1])) --i;
  return SplitName{std::string(typed.substr(0, i)), std::string(typed.substr(i))};
}

std::optional<std::string> FindNativeDirectory(std::string_view typedDirectory) {
  std::optional<std::string> resolved = ResolveDirectory(typedDirectory);
  if (resolved && resolved->empty()) return std::string(".");
  return resolved;
}

std::optional<std::string> FindNativePath(std::string_view typed) {
  if (BeginsWithDrive(typed) || HasRunWildcard(typed)) return std::nullopt;
  SplitName split = SplitDosName(typed);
  std::optional<std::string> directory = ResolveDirectory(split.directory);
  if (!directory) return std::nullopt;
  if (split.last.empty()) return Listable(*directory);
  if (split.last == "." || split.last == "..") return Join(*directory, split.last);
  std::optional<std::string> name = MatchEntryName(*directory, split.last);
  if (!name) return std::nullopt;
  return Join(*directory, *name);
}

std::optional<std::string> NativePathForFile(std::string_view typed) {
  if (BeginsWithDrive(typed) || HasRunWildcard(typed)) return std::nullopt;
  SplitName split = SplitDosName(typed);
  if (split.last.empty() || split.last == "." || split.last == "..") return std::nullopt;
  std::optional<std::string> directory = ResolveDirectory(split.directory);
  if (!directory) return std::nullopt;
  std::optional<std::string> existing = MatchEntryName(*directory, split.last);
  if (existing) return Join(*directory, *existing);
  if (HasWildcards(split.last)) return std::nullopt;
  return Join(*directory, DosNameToNative(split.last));
}

}  // namespace kurvato
