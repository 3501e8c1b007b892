/*
 * Decodes a PNG file through libpng's simplified API and packs each pixel into one integer; the
 * caller's picture changes only after the whole decode has succeeded.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstring>

namespace kurvato::testing {

bool ReadPng(const std::string& path, RgbPicture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: three bytes a
  // pixel here.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.clear();
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    picture.rgb.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                          bytes[i + 2]);
  }
  return true;
}

}  // namespace kurvato::testing
