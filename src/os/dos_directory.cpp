#include "os/dos_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "os/dos_date_time.h"
#include "os/dos_path.h"
#include "os/native_name.h"

namespace kurvato {
namespace {

char FoldCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The plain wildcard match, by a table over (pattern position, name position)
// so that no pattern can make it take exponential time.
bool Glob(std::string_view pattern, std::string_view name) {
  const std::size_t p = pattern.size(), n = name.size();
  // match[j] for the pattern row i: pattern[i..] matches name[j..].
  std::vector<char> next(n + 1, 0), row(n + 1, 0);
  next[n] = 1;  // the empty pattern matches only the empty rest
  for (std::size_t i = p; i-- > 0;) {
    char c = pattern[i];
    for (std::size_t j = n + 1; j-- > 0;) {
      bool m = false;
      if (c == '*') {
        m = next[j] || (j < n && row[j + 1]);
      } else if (c == '?') {
        m = (j < n && next[j + 1]) || ((j == n || name[j] == '.') && next[j]);
      } else {
        m = j < n && FoldCase(c) == FoldCase(name[j]) && next[j + 1];
      }
      row[j] = m;
    }
    std::swap(next, row);
  }
  return next[0];
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory == ".") return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// An entry as the PC shows it: its name in code page 437.
DirEntry Describe(const std::string& directory, const std::string& name) {
  DirEntry e;
  e.name = NativeNameToDos(name);
  std::string path = JoinPath(directory, name);
  struct stat st {};
  // A link that leads nowhere is still an entry of its directory.
  if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0) return e;
  if (S_ISDIR(st.st_mode)) {
    e.attr |= dos_attr::kDirectory;
  } else {
    e.size = st.st_size;
  }
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) e.attr |= dos_attr::kReadOnly;
  if (name.size() > 1 && name[0] == '.' && name != "..") e.attr |= dos_attr::kHidden;
  e.time = PackedLocalTime(st.st_mtime);
  return e;
}

bool Admitted(std::uint8_t attr, std::uint8_t mask) {
  constexpr std::uint8_t kOnlyWhenAsked =
      dos_attr::kHidden | dos_attr::kSystem | dos_attr::kDirectory | dos_attr::kVolumeLabel;
  return (attr & kOnlyWhenAsked & ~mask) == 0;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  bool hasDot = name.find('.') != name.npos;
  if (hasDot) return false;
  if (EndsWith(pattern, ".*")) return Glob(pattern.substr(0, pattern.size() - 2), name);
  if (EndsWith(pattern, ".") && pattern.find_first_not_of('.') != pattern.npos) {
    return Glob(pattern.substr(0, pattern.size() - 1), name);
  }
  return false;
}

int FindFirst(std::string_view path, std::uint8_t attrMask, SearchRec& search) {
  search = SearchRec{};
  if (BeginsWithDrive(path)) return dos_error::kPathNotFound;
  SplitName split = SplitDosName(path);
  std::optional<std::string> directory = FindNativeDirectory(split.directory);
  if (!directory) return dos_error::kPathNotFound;
  if (split.last.empty()) return dos_error::kNoMoreFiles;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory->c_str()), ::closedir);
  if (!dir) return dos_error::kPathNotFound;
  while (const dirent* d = ::readdir(dir.get())) {
    std::string name = d->d_name;
    if (!MatchesDosPattern(split.last, NativeNameToDos(name))) continue;
    DirEntry e = Describe(*directory, name);
    if (Admitted(e.attr, attrMask)) search.pending.push_back(std::move(e));
  }
  const std::string& typed = split.last;
  auto rank = [&](const std::string& name) {
    if (name == ".") return 0;
    if (name == "..") return 1;
    return name == typed ? 2 : 3;
  };
  std::sort(search.pending.begin(), search.pending.end(),
            [&](const DirEntry& a, const DirEntry& b) {
              if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
              if (LessIgnoringCase(a.name, b.name)) return true;
              if (LessIgnoringCase(b.name, a.name)) return false;
              return a.name < b.name;
            });
  return FindNext(search);
}

int FindNext(SearchRec& search) {
  if (search.next >= search.pending.size()) return dos_error::kNoMoreFiles;
  search.entry = search.pending[search.next++];
  return 0;
}

int ChangeDirectory(std::string_view typedPath) {
  if (BeginsWithDrive(typedPath)) return dos_error::kInvalidDrive;
  std::optional<std::string> directory = FindNativeDirectory(typedPath);
  if (!directory || ::chdir(directory->c_str()) != 0) return dos_error::kPathNotFound;
  return 0;
}

}  // namespace kurvato
