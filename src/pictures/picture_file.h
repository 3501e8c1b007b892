// A picture file written whole or not at all.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace kurvato {

// Writes a new file beside path with write and renames it into place, so that
// a failed write never costs the file that was there. The file gets the
// permissions a plain create would give. False when anything failed (write
// included); never throws.
bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace kurvato
