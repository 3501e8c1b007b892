// The graphics screen for terminals that speak the kitty graphics protocol:
// the picture as compressed RGB, shown over a given area of character cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kurvato {

// Every frame goes under one image id, so that a new frame replaces the last
// one instead of piling up in the terminal's memory.
inline constexpr int kKittyImageId = 3735;

struct KittyPlacement {
  int imageId = kKittyImageId;
  int columns = 80;  // the picture is stretched over this many cells...
  int rows = 25;     // ...and rows, from the cursor's cell
};

// The escape sequences that show a width x height picture of colour indices
// (one byte each, row by row from the top left, looked up in palette as
// 0xRRGGBB). The terminal is asked for no replies and leaves the cursor
// where it was, so the caller puts the cursor on the area's top left first.
std::string KittyImage(int width, int height, const std::uint8_t* indexed,
                       const std::array<std::uint32_t, 16>& palette,
                       const KittyPlacement& placement);

// Removes the picture and frees its memory in the terminal.
std::string KittyDelete(int imageId = kKittyImageId);

}  // namespace kurvato
