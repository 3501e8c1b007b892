// File names between the PC's character set and the file system's. Names are
// typed and shown in code page 437; on Linux they are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kurvato {

// A typed name as the file system spells it: ASCII as it is, every other code
// as the UTF-8 of the character the PC shows for it.
std::string DosNameToNative(std::string_view dosName);

// A name from the file system as the PC shows it: printable ASCII as it is, a
// character that code page 437 has as its code, and "?" for a character it
// lacks, for a control character, for a character only its control codes show
// (none of them can be typed back) and for each byte that is not UTF-8. Every
// name shown so, typed back, finds its entry (dos_path.h).
std::string NativeNameToDos(std::string_view nativeName);

}  // namespace kurvato
