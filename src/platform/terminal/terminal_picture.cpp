/*
 * Builds the bytes that show the graphics screen as a kitty or sixel image, starting with the
 * cursor sent home. The kitty size is counted in cells and the sixel size in pixels, so each has
 * its own sizing function. Both use the cell size in PictureArea and fall back when it is unknown.
 */
#include "platform/terminal/terminal_picture.h"

#include <algorithm>

#include "platform/screen_render.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace kurvato {

KittyPlacement KittyPlacementFor(const PictureArea& area) {
  KittyPlacement p;
  if (area.aspect43 && area.cell.width > 0 && area.cell.height > 0) {
    const int height = kScreenRows * area.cell.height;
    // Adding half a cell rounds to the nearest column: 8x16 cells give a height of 400, a 4:3
    // width of 533, and (533 + 4) / 8 = 67 columns.
    p.columns =
        std::clamp((height * 4 / 3 + area.cell.width / 2) / area.cell.width, 1, kScreenColumns);
  }
  return p;
}

SixelSize SixelSizeFor(const PictureArea& area, int width, int height) {
  if (area.cell.width <= 0 || area.cell.height <= 0) {
    SixelOptions natural;
    natural.aspect43 = area.aspect43;
    return SixelPictureSize(width, height, natural);
  }
  // A terminal of exactly 25 rows gets a 24-row picture; one of 26 or more gets all 25.
  const int rows =
      area.terminalRows > kScreenRows ? kScreenRows : std::max(1, area.terminalRows - 1);
  SixelSize s{kScreenColumns * area.cell.width, rows * area.cell.height};
  if (area.aspect43) s.width = std::min(s.width, s.height * 4 / 3);
  // Rounds down, so 400 becomes 396 and the picture never grows past its rows.
  s.height -= s.height % 6;
  return s;
}

std::string PictureBytes(const Video& video, PictureProtocol protocol, const PictureArea& area) {
  if (!video.HasPicture() || protocol == PictureProtocol::kBlocks) return {};
  const std::array<std::uint32_t, 16> palette = FramebufferPalette(video);
  std::string out = "\x1b[H";
  if (protocol == PictureProtocol::kKitty) {
    return out + KittyImage(video.Width(), video.Height(), video.Pixels().data(), palette,
                            KittyPlacementFor(area));
  }
  SixelOptions options;
  options.target = SixelSizeFor(area, video.Width(), video.Height());
  return out + SixelImage(video.Width(), video.Height(), video.Pixels().data(), palette, options);
}

}  // namespace kurvato
