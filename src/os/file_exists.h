// The test for an existing file that Help, FileInput and Save make.
#pragma once

#include <string_view>

namespace kurvato {

// A directory search for the name that admits read-only, hidden and system
// files but no directories. A name with "?" or "*" never counts as existing,
// even when it matches a file. It says nothing about whether the file can be
// read.
bool FileExists(std::string_view name);

}  // namespace kurvato
