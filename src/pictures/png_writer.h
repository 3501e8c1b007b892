// PNG files of RGB pictures: glyph sheets, plot snapshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kurvato {

// Writes a width x height picture to path as an 8-bit RGB PNG. rgb holds the
// pixels row by row from the top left, each 0xRRGGBB (higher bits ignored).
// The file is replaced whole or not at all. Returns false when the size does
// not match rgb or the file cannot be written; never throws.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& rgb);

}  // namespace kurvato
