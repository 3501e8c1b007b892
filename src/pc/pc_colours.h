// The 16 PC colours as RGB, and the graphics screen as an RGB picture: one
// place for the front ends and the PNG files to take them from.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/video.h"

namespace kurvato {

// 0xRRGGBB of PC colour 0..15 (the adapter's default palette); other numbers
// are taken modulo 16.
std::uint32_t PcColourRgb(unsigned colour);

// The 16 colours the framebuffer's numbers stand for in the current mode
// (the two-colour modes show colour 1 white), for the picture encoders.
std::array<std::uint32_t, 16> FramebufferPalette(const Video& video);

// The framebuffer as 0xRRGGBB pixels, row by row from the top left. In the
// two-colour modes colour 1 shows white, as those adapters show it.
std::vector<std::uint32_t> FramebufferRgb(const Video& video);

}  // namespace kurvato
