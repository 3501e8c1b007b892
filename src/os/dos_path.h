// File names as a DOS user types them, on a Linux file system.
//
// Both \ and / separate directories. A name that begins with a drive letter and
// a colon names no place here. Names are typed in code page 437 and are UTF-8
// on the disk (native_name.h). Every part of a name matches an entry whose name
// differs only in the case of its ASCII letters; an entry spelled exactly as
// typed is preferred, so "Kurvato.HLP" finds KURVATO.HLP and "data.dat" finds
// DATA.DAT. A "*" names nothing; a "?" only an entry shown with a "?" there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kurvato {

bool BeginsWithDrive(std::string_view name);
bool HasWildcards(std::string_view name);
// Both separators as /.
std::string WithSlashes(std::string_view name);
// Equal but for the case of ASCII letters.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// The typed name split at its last separator: the directory part keeps its
// final separator ("sub/" of "sub/a.dat", "/" of "/a.dat", "" of "a.dat").
struct SplitName {
  std::string directory;
  std::string last;
};
SplitName SplitDosName(std::string_view typed);

// The native path of the directory a typed directory part names ("" is the
// current directory), each part matched as above; nothing when there is none,
// when it holds a "*" or a drive.
std::optional<std::string> FindNativeDirectory(std::string_view typedDirectory);

// The native path of the existing entry (file or directory) a typed name names.
std::optional<std::string> FindNativePath(std::string_view typed);

// Where a file of the typed name is to be written: its directory must exist;
// the last part is the existing entry it matches, or else the name as typed
// (in UTF-8). Nothing for a drive, a "*", a "?" that matches no entry, a
// missing directory or an empty last part.
std::optional<std::string> NativePathForFile(std::string_view typed);

}  // namespace kurvato
