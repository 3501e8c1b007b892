#include "pc/pc_colours.h"

namespace kurvato {

std::uint32_t PcColourRgb(unsigned colour) {
  static constexpr std::uint32_t kRgb[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  return kRgb[colour & 0x0F];
}

std::array<std::uint32_t, 16> FramebufferPalette(const Video& video) {
  std::array<std::uint32_t, 16> palette{};
  for (unsigned n = 0; n < 16; ++n) palette[n] = PcColourRgb(n);
  // A two-colour adapter shows its one lit colour white.
  if (video.MaxColor() == 1) palette[1] = 0xFFFFFF;
  return palette;
}

std::vector<std::uint32_t> FramebufferRgb(const Video& video) {
  const std::array<std::uint32_t, 16> palette = FramebufferPalette(video);
  std::vector<std::uint32_t> rgb;
  rgb.reserve(video.Pixels().size());
  for (std::uint8_t c : video.Pixels()) rgb.push_back(palette[c & 0x0F]);
  return rgb;
}

}  // namespace kurvato
