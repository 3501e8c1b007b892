// The graphics screen for terminals that draw sixel pictures, encoded with
// the PC's 16 colours as the colour registers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kurvato {

struct SixelSize {
  int width = 0;
  int height = 0;
};

struct SixelOptions {
  // Whole-number enlargement of each pixel.
  int scaleX = 1;
  int scaleY = 1;
  // Shows the screen in the 4:3 shape of a PC monitor (640x350 as 640x480)
  // before any enlargement.
  bool aspect43 = false;
  // When set (both above 0), the picture is stretched to exactly this size
  // instead, and the settings above are not used.
  SixelSize target;
};

// The size of the picture that SixelImage makes from a width x height screen.
SixelSize SixelPictureSize(int width, int height, const SixelOptions& options);

// A whole sixel sequence (DCS to ST) for a width x height picture of colour
// indices (one byte each, row by row from the top left), colour n drawn with
// register n set to palette[n] (0xRRGGBB). Every pixel is painted, black ones
// too, so the picture covers whatever was on the screen beneath it. Enlarged
// pixels are repeated, never blended.
std::string SixelImage(int width, int height, const std::uint8_t* indexed,
                       const std::array<std::uint32_t, 16>& palette,
                       const SixelOptions& options = {});

}  // namespace kurvato
