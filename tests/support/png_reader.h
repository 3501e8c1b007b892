// PNG files read back with libpng itself, so that a file the program writes is
// one that any reader accepts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kurvato::testing {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row from the top left

  std::uint32_t At(int x, int y) const {
    return rgb.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x));
  }
};

// False when the file is missing or not a PNG.
bool ReadPng(const std::string& path, RgbPicture& picture);

}  // namespace kurvato::testing
