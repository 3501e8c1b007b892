#include "platform/pc_colours.h"

namespace kurvato {

std::uint32_t PcColourRgb(unsigned colour) {
  static constexpr std::uint32_t kRgb[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  // The mask keeps the index inside the table: 18 becomes 2, 0x00AA00.
  return kRgb[colour & 0x0F];
}

std::vector<std::uint32_t> FramebufferRgb(const Video& video) {
  std::vector<std::uint32_t> rgb;
  rgb.reserve(video.Pixels().size());
  bool twoColours = video.MaxColor() == 1;
  for (std::uint8_t c : video.Pixels()) {
    rgb.push_back(twoColours ? (c != 0 ? 0xFFFFFFu : 0u) : PcColourRgb(c));
  }
  return rgb;
}

}  // namespace kurvato
