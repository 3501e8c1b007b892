#include "front_ends/terminal/picture_output.h"

#include <algorithm>

#include "front_ends/terminal/kitty_image.h"
#include "pc/pc_colours.h"
#include "pc/screen_render.h"
#include "pc/text_screen.h"
#include "pc/video.h"

namespace kurvato {
namespace {

constexpr PixelSize kAssumedCell{8, 16};

// Cells outside these bounds come from a terminal that misreports its size;
// believing one would make pictures of millions of pixels, or of none.
bool Plausible(PixelSize cell) {
  return cell.width >= 2 && cell.width <= 48 && cell.height >= 4 && cell.height <= 96;
}

}  // namespace

bool WorthAsking(std::optional<PictureProtocol> forced, const TerminalEnvironment& env,
                 std::string_view term) {
  if (forced || env.insideTmux || env.insideScreen) return false;
  return !term.starts_with("linux");
}

PictureProtocol ProtocolFor(std::optional<PictureProtocol> forced, const TerminalEnvironment& env,
                            const TerminalReplies& replies) {
  return forced ? *forced : ChooseProtocol(replies, env);
}

PixelSize CellSizeFor(const WindowSize& window, const TerminalReplies& replies) {
  if (window.columns > 0 && window.rows > 0) {
    const PixelSize fromWindow{window.xPixels / window.columns, window.yPixels / window.rows};
    if (Plausible(fromWindow)) return fromWindow;
  }
  const PixelSize told = CellPixels(replies, window.columns, window.rows);
  return Plausible(told) ? told : kAssumedCell;
}

PictureGeometry PictureGeometryFor(PixelSize cell, int terminalRows, bool aspect43) {
  if (!Plausible(cell)) cell = kAssumedCell;
  PictureGeometry g;
  g.rows = terminalRows > kScreenRows ? kScreenRows : std::max(1, terminalRows - 1);
  g.pixels.height = g.rows * cell.height;
  g.pixels.height -= g.pixels.height % 6;
  g.pixels.width = kScreenColumns * cell.width;
  g.columns = kScreenColumns;
  if (aspect43) {
    g.pixels.width = std::min(g.pixels.width, g.pixels.height * 4 / 3);
    g.columns = std::clamp((g.pixels.width + cell.width / 2) / cell.width, 1, kScreenColumns);
  }
  return g;
}

std::string PictureImage(const Video& video, PictureProtocol protocol,
                         const PictureGeometry& geometry) {
  if (!video.HasPicture() || protocol == PictureProtocol::kBlocks) return {};
  const std::array<std::uint32_t, 16> palette = FramebufferPalette(video);
  const std::uint8_t* pixels = video.Pixels().data();
  if (protocol == PictureProtocol::kKitty) {
    KittyPlacement placement;
    placement.columns = geometry.columns;
    placement.rows = geometry.rows;
    return KittyImage(video.Width(), video.Height(), pixels, palette, placement);
  }
  SixelOptions options;
  options.target = geometry.pixels;
  return SixelImage(video.Width(), video.Height(), pixels, palette, options);
}

CellLook BlockLook(const BlockCell& cell, ColourDepth depth) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 15;
  // Any glyph with ink: LookOf blanks it where it would not show.
  CellLook look = LookOf(Cell{'X', static_cast<std::uint8_t>(fg | (bg & 7) << 4)}, depth);
  if (look.glyph != U' ') look.glyph = cell.glyph;
  if (depth == ColourDepth::kSixteen && bg >= 8) {
    look.background = LookOf(Cell{'X', static_cast<std::uint8_t>(bg)}, depth).foreground;
  }
  return look;
}

}  // namespace kurvato
