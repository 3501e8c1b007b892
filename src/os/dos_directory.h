// Directory search and change of directory, as DOS offers them, on Linux.
//
// Attributes: a directory is a directory; read-only is an entry the user cannot
// write; hidden is a name that begins with "." (other than "." and ".."). There
// are no system files and no volume labels. Time stamps are the local
// modification time, packed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kurvato {

namespace dos_attr {
inline constexpr std::uint8_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kVolumeLabel = 0x08,
                              kDirectory = 0x10, kArchive = 0x20, kAnyFile = 0x3F;
}

// Result codes: 0 is success.
namespace dos_error {
inline constexpr int kFileNotFound = 2, kPathNotFound = 3, kInvalidDrive = 15, kNoMoreFiles = 18;
}

struct DirEntry {
  std::uint8_t attr = 0;
  std::uint32_t time = 0;  // packed date and time
  std::int64_t size = 0;
  std::string name;  // as the PC shows it (code page 437)
};

// One search: the entry last found, and those still to come.
struct SearchRec {
  DirEntry entry;
  std::vector<DirEntry> pending;
  std::size_t next = 0;
};

// Searches for the entries that the last part of path matches (* and ? as DOS
// users know them), in the directory its other parts name. Files are always
// admitted; hidden entries, system entries and directories only when their
// bits are in attrMask. "." and ".." come first, then the entry spelled exactly
// as typed, then the others by name without regard to case.
int FindFirst(std::string_view path, std::uint8_t attrMask, SearchRec& search);
int FindNext(SearchRec& search);

// Whether a name matches a DOS pattern, without regard to case. * stands for
// any run of characters, ? for one; ? also stands for nothing at the end of the
// name or before its ".". A pattern ending in ".*" also matches the name
// without a "."; one ending in "." matches only such a name; "*.*" matches all.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// Makes the typed path the current directory. A path beginning with a drive
// letter and a colon fails here, as do wildcards and paths that name no
// directory.
int ChangeDirectory(std::string_view typedPath);

}  // namespace kurvato
