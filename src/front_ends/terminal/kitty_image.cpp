#include "front_ends/terminal/kitty_image.h"

#include <zlib.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace kurvato {
namespace {

// The protocol allows at most this many base64 characters in one command.
constexpr std::size_t kChunk = 4096;

std::string Base64(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v =
        std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16 | (two ? bytes[i + 1] << 8 : 0u);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += two ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<unsigned char> Deflate(const std::vector<unsigned char>& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(size);
  // Level 1: plots are mostly black, so the fastest level already packs a
  // frame to a few kilobytes, and a frame is sent at every key wait.
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) {
    return {};
  }
  packed.resize(size);
  return packed;
}

}  // namespace

std::string KittyImage(int width, int height, const std::uint8_t* indexed,
                       const std::array<std::uint32_t, 16>& palette,
                       const KittyPlacement& placement) {
  if (width <= 0 || height <= 0) return {};
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<unsigned char> rgb(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint32_t c = palette[indexed[i] & 15];
    rgb[3 * i] = static_cast<unsigned char>(c >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(c >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(c);
  }
  const std::vector<unsigned char> packed = Deflate(rgb);
  if (packed.empty()) return {};
  const std::string payload = Base64(packed);

  std::string out;
  out.reserve(payload.size() + payload.size() / kChunk * 16 + 128);
  for (std::size_t at = 0; at < payload.size(); at += kChunk) {
    const bool last = at + kChunk >= payload.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=24,o=z,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
             ",i=" + std::to_string(placement.imageId) + ",c=" + std::to_string(placement.columns) +
             ",r=" + std::to_string(placement.rows) + ",C=1,q=2,";
    } else {
      out += "q=2,";
    }
    out += last ? "m=0;" : "m=1;";
    out += std::string_view(payload).substr(at, kChunk);
    out += "\x1b\\";
  }
  return out;
}

std::string KittyDelete(int imageId) {
  return "\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\";
}

}  // namespace kurvato
