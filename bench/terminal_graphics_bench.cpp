// Showing one plot frame: each terminal picture encoding and the window's
// rendering, for a 640x350 screen drawn like a plot (frame, grid, curve,
// markers and labels; the character plot takes the markers from the list of
// what was drawn).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "front_ends/headless/headless_front_end.h"
#include "front_ends/terminal/block_picture.h"
#include "front_ends/terminal/kitty_image.h"
#include "front_ends/terminal/sixel_image.h"
#include "pc/cp437_font.h"
#include "pc/drawing_list.h"
#include "pc/pc.h"
#include "pc/screen_render.h"

namespace kurvato {
namespace {

// Colours are 0xRRGGBB, indexed by the pixel values that Frame stores: 15 is white, 14 yellow.
constexpr std::array<std::uint32_t, 16> kEga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Frame {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 350, 0);
  TextScreen text;
  DrawingList drawn;  // the markers, as the plot records them

  void Set(int x, int y, std::uint8_t c) {
    if (x >= 0 && y >= 0 && x < 640 && y < 350) pixels[static_cast<std::size_t>(y) * 640 + x] = c;
  }
  // Column and row count from 1, as on the text screen, and each cell covers 8x14 pixels: column
  // 37, row 1 starts at x = 288, y = 0. The glyph's top bit is its leftmost pixel. Clear bits are
  // written as 0, so a label erases what lay beneath it.
  void Label(int column, int row, const char* s) {
    for (; *s; ++s, ++column) {
      text.At({column, row}) = Cell{static_cast<std::uint8_t>(*s), 0x0E};
      const std::uint8_t* g = Font8x14().Glyph(static_cast<unsigned char>(*s));
      for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
          Set((column - 1) * 8 + x, (row - 1) * 14 + y, (g[y] & (0x80 >> x)) ? 14 : 0);
        }
      }
    }
  }
};

Frame PlotFrame() {
  Frame f;
  f.text.Fill(Cell{' ', 0});
  for (int x = 8; x < 640; ++x) f.Set(x, 14, 15), f.Set(x, 335, 15);
  for (int y = 14; y <= 335; ++y) f.Set(8, y, 15), f.Set(639, y, 15);
  for (int g = 68; g < 640; g += 60) {
    for (int y = 14; y <= 335; ++y) f.Set(g, y, 15);
  }
  for (int g = 54; g < 335; g += 40) {
    for (int x = 8; x < 640; ++x) f.Set(x, g, 15);
  }
  for (int x = 9; x < 639; ++x) {
    const double t = (x - 320) / 320.0;
    f.Set(x, static_cast<int>(175 - 140 * (t * t * t - 0.6 * t)), 15);
  }
  f.drawn.Start(640, 350, 8, 14);
  for (int m = 20; m < 630; m += 26) {
    const int y = 60 + (m * 37) % 250;
    for (int d = -2; d <= 2; ++d) f.Set(m + d, y - 1, 15), f.Set(m + d, y + 1, 15);
    f.drawn.AddMarker(m, y, 15, 12, f.drawn.Screen());
  }
  f.Label(1, 1, "7.7203E+00");
  f.Label(37, 1, "Demo fit of order 3");
  f.Label(2, 25, "4.3114E+00  5.0000E-01    dx =  2.7338E-01      dy =  1.0686E-01");
  return f;
}

void BM_KittyFrame(benchmark::State& state) {
  // The frame is drawn once before the loop, so only the encoding is timed. The input never
  // changes, so the size kept from the last pass stands for the whole run.
  const Frame f = PlotFrame();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string s = KittyImage(640, 350, f.pixels.data(), kEga, {});
    bytes = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KittyFrame)->Unit(benchmark::kMillisecond);

void BM_SixelFrame(benchmark::State& state) {
  const Frame f = PlotFrame();
  SixelOptions options;
  // 0: pixel for pixel; 1: a terminal's 80x25 cells of 10x20; 2: 4:3, twice.
  if (state.range(0) == 1) options.target = {800, 500};
  if (state.range(0) == 2) options.aspect43 = true, options.scaleX = options.scaleY = 2;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string s = SixelImage(640, 350, f.pixels.data(), kEga, options);
    bytes = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SixelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BlockFrame(benchmark::State& state) {
  const Frame f = PlotFrame();
  const GraphicsScreen screen{640, 350, f.pixels.data(), &kEga, 8, 14, &Font8x14(), &f.drawn};
  for (auto _ : state) {
    std::vector<BlockCell> cells = BlockPicture(screen, f.text);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_BlockFrame)->Unit(benchmark::kMillisecond);

// What the window does at every change: the text screen to pixels, scaled.
void BM_WindowTextFrame(benchmark::State& state) {
  HeadlessFrontEnd frontEnd;
  Pc pc(frontEnd);
  // Twenty-four lines leave the cursor on row 25, so the last line end does not scroll the text.
  for (int r = 1; r < 25; ++r)
    pc.console.WriteLine("The quick brown fox jumps over the lazy dog 0123456789");
  for (auto _ : state) {
    // Both steps are timed, the rendering to RGB and the enlargement by the argument's factor of
    // 1, 2 or 3.
    RgbPicture p = ScalePicture(RenderPcScreen(pc), static_cast<int>(state.range(0)), false);
    benchmark::DoNotOptimize(p.rgb.data());
  }
}
BENCHMARK(BM_WindowTextFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvato
