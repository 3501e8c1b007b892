#include "pictures/png_writer.h"

#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>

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
    // A new file beside the old one, renamed into place: a failed write never
    // costs the file that was there.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);  // mkstemp makes 0600; give what a plain create would
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
      close(fd);
      unlink(temp.c_str());
      return false;
    }
    bool ok = Encode(file, width, height, bytes);
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kurvato
