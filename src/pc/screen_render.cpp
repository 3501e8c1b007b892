#include "pc/screen_render.h"

#include <algorithm>

#include "pc/cp437_font.h"
#include "pc/pc.h"
#include "pc/pc_colours.h"

namespace kurvato {
namespace {

// One adapter frame at 60 Hz, in microseconds; the blink counters count these.
constexpr long long kFrameMicroseconds = 16667;
constexpr long long kCharacterHalfPeriod = 16 * kFrameMicroseconds;
constexpr long long kCursorHalfPeriod = 8 * kFrameMicroseconds;

RgbPicture RenderText(const Pc& pc, BlinkPhase phase) {
  const BitmapFont& font = Font8x14();
  RgbPicture p;
  p.width = kScreenColumns * font.width;
  p.height = kScreenRows * font.height;
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
  const TextScreen& screen = pc.console.Screen();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = screen.At({column, row});
      const bool hidden = (cell.attr & 0x80) != 0 && !phase.characters;
      const std::uint32_t fg = PcColourRgb(cell.attr & 0x0F);
      const std::uint32_t bg = PcColourRgb((cell.attr >> 4) & 0x07);
      const std::uint8_t* glyph = font.Glyph(cell.ch);
      for (int y = 0; y < font.height; ++y) {
        std::uint32_t* out =
            &p.rgb[static_cast<std::size_t>((row - 1) * font.height + y) * p.width +
                   (column - 1) * font.width];
        const std::uint8_t bits = hidden ? 0 : glyph[y];
        for (int x = 0; x < font.width; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  // The cursor shape counts scan lines from the cell's top; lines past the
  // cell's last are cut off there, and a start after the end shows none.
  const int start = pc.cursorStart;
  const int end = std::min(pc.cursorEnd, font.height - 1);
  if (phase.cursor && start <= end && start >= 0) {
    const CellPos at = pc.console.CursorCell();
    const std::uint32_t colour = PcColourRgb(screen.At(at).attr & 0x0F);
    for (int y = start; y <= end; ++y) {
      std::uint32_t* out =
          &p.rgb[static_cast<std::size_t>((at.row - 1) * font.height + y) * p.width +
                 (at.column - 1) * font.width];
      std::fill(out, out + font.width, colour);
    }
  }
  return p;
}

}  // namespace

BlinkPhase BlinkPhaseAt(long long milliseconds) {
  const long long us = milliseconds * 1000;
  return {(us / kCharacterHalfPeriod) % 2 == 0, (us / kCursorHalfPeriod) % 2 == 0};
}

int MillisecondsToBlinkChange(long long milliseconds) {
  const long long us = milliseconds * 1000;
  const long long next = (us / kCursorHalfPeriod + 1) * kCursorHalfPeriod;
  return static_cast<int>((next - us + 999) / 1000);
}

RgbPicture RenderPcScreen(const Pc& pc, BlinkPhase phase) {
  if (!pc.video.InGraphicsMode()) return RenderText(pc, phase);
  return RgbPicture{pc.video.Width(), pc.video.Height(), FramebufferRgb(pc.video)};
}

void ScaledSize(int width, int height, int scale, bool aspect43, int& outWidth, int& outHeight) {
  scale = std::max(1, scale);
  outWidth = width * scale;
  outHeight = (aspect43 ? width * 3 / 4 : height) * scale;
}

RgbPicture ScalePicture(const RgbPicture& picture, int scale, bool aspect43) {
  RgbPicture out;
  if (picture.width <= 0 || picture.height <= 0) return out;
  ScaledSize(picture.width, picture.height, scale, aspect43, out.width, out.height);
  scale = std::max(1, scale);
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height);
  int lastSource = -1;
  for (int y = 0; y < out.height; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * picture.height / out.height);
    std::uint32_t* row = &out.rgb[static_cast<std::size_t>(y) * out.width];
    if (sy == lastSource) {
      std::copy(row - out.width, row, row);
      continue;
    }
    lastSource = sy;
    const std::uint32_t* in = &picture.rgb[static_cast<std::size_t>(sy) * picture.width];
    for (int x = 0; x < picture.width; ++x)
      std::fill(row + x * scale, row + (x + 1) * scale, in[x]);
  }
  return out;
}

}  // namespace kurvato
