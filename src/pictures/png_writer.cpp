#include "pictures/png_writer.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "pictures/picture_file.h"

namespace kurvato {
namespace {

// Encodes into an already open file; libpng's longjmp error handling stays
// inside its simplified API, away from C++ frames.
bool Encode(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_stdio(&image, file, 0, bytes.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& rgb) {
  if (width <= 0 || height <= 0) return false;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (rgb.size() != pixels) return false;
  try {
    std::vector<std::uint8_t> bytes(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
      bytes[3 * i] = static_cast<std::uint8_t>(rgb[i] >> 16);
      bytes[3 * i + 1] = static_cast<std::uint8_t>(rgb[i] >> 8);
      bytes[3 * i + 2] = static_cast<std::uint8_t>(rgb[i]);
    }
    return ReplaceFile(path, [&](std::FILE* file) { return Encode(file, width, height, bytes); });
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kurvato
