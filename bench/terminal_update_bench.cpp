// One update of the graphics screen in a terminal, as the front end makes it
// when a plot changed: the picture encoded for the terminal's cells and
// written out (to /dev/null), or the braille cells worked out for the
// library; and the check, at every blink of the cursor, that nothing changed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "front_ends/headless/headless_front_end.h"
#include "front_ends/terminal/block_picture.h"
#include "front_ends/terminal/picture_output.h"
#include "front_ends/terminal/picture_updates.h"
#include "pc/graphics.h"
#include "pc/pc.h"
#include "pc/pc_colours.h"
#include "pc/screen_render.h"

namespace kurvato {
namespace {

// A plot as the program draws one: frame, grid, a curve, markers, labels.
struct PlotPc {
  HeadlessFrontEnd frontEnd;
  Pc pc{frontEnd};

  PlotPc() {
    std::int16_t driver = kDetect, mode = 0;
    InitGraph(pc.video, driver, mode, "");
    pc.console.SetDirectVideo(false);
    pc.console.BlankCellsForGraphics();
    Video& v = pc.video;
    Rectangle(v, 8, 14, 631, 335);
    for (int x = 68; x < 631; x += 56) Line(v, x, 14, x, 335);
    for (int y = 54; y < 335; y += 40) Line(v, 8, y, 631, y);
    int lastX = 9, lastY = 0;
    for (int x = 9; x < 631; ++x) {
      const double t = (x - 320) / 320.0;
      const int y = static_cast<int>(175 - 140 * (t * t * t - 0.6 * t));
      if (x > 9) Line(v, lastX, lastY, x, y);
      lastX = x;
      lastY = y;
      if (x % 40 == 0) Rectangle(v, x - 2, y - 2, x + 2, y + 2);
    }
    pc.console.TextColor(colour::kYellow);
    pc.console.GotoXY(1, 1);
    pc.console.Write(" 9.0000E+01         X =  3.2329635499E+01  F(x) =  3.7626589912E+01");
    pc.console.GotoXY(1, 25);
    pc.console.Write(" 2.6200E+01  0.0000E+00    dx =  1.4263E+00      dy =  2.0000E+00");
  }
};

// One picture for a terminal with cells of the given pixels, written out.
void PictureUpdate(benchmark::State& state, PictureProtocol protocol) {
  PlotPc plot;
  const PictureGeometry geometry = PictureGeometryFor(
      {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}, 25, false);
  const int devNull = open("/dev/null", O_WRONLY);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string image = PictureImage(plot.pc.video, protocol, geometry);
    bytes = image.size();
    benchmark::DoNotOptimize(write(devNull, image.data(), image.size()));
  }
  close(devNull);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_KittyUpdate(benchmark::State& state) {
  PictureUpdate(state, PictureProtocol::kKitty);
}
void BM_SixelUpdate(benchmark::State& state) {
  PictureUpdate(state, PictureProtocol::kSixel);
}
BENCHMARK(BM_KittyUpdate)->Args({10, 20})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixelUpdate)
    ->Args({9, 18})
    ->Args({10, 20})
    ->Args({20, 40})
    ->Unit(benchmark::kMillisecond);

// The braille cells and their looks: what the front end hands the library.
void BM_BlocksUpdate(benchmark::State& state) {
  PlotPc plot;
  const Video& v = plot.pc.video;
  const std::array<std::uint32_t, 16> palette = FramebufferPalette(v);
  const GraphicsScreen screen{
      v.Width(),           v.Height(),           v.Pixels().data(), &palette,
      v.Mode()->cellWidth, v.Mode()->cellHeight, v.Mode()->font,    &v.drawn};
  for (auto _ : state) {
    const std::vector<BlockCell> cells = BlockPicture(screen, plot.pc.console.Screen());
    int lit = 0;
    for (const BlockCell& cell : cells) lit += BlockLook(cell, ColourDepth::kSixteen).foreground;
    benchmark::DoNotOptimize(lit);
  }
}
BENCHMARK(BM_BlocksUpdate)->Unit(benchmark::kMillisecond);

// What each blink of the interpolation cursor costs when the picture stands.
void BM_UnchangedScreenCheck(benchmark::State& state) {
  PlotPc plot;
  PictureUpdates updates;
  PictureUpdates::TimePoint now = PictureUpdates::TimePoint{} + std::chrono::hours(1);
  updates.Consider(PictureUpdates::Moment::kWait, now, plot.pc.video, plot.pc.console.Screen());
  updates.Sent(now);
  for (auto _ : state) {
    now += std::chrono::milliseconds(10);
    benchmark::DoNotOptimize(updates.Consider(PictureUpdates::Moment::kWait, now, plot.pc.video,
                                              plot.pc.console.Screen()));
  }
}
BENCHMARK(BM_UnchangedScreenCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kurvato
