#include "plot/plot_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kurvato {
namespace {

// Any pixel offset beyond this lies off every screen; it is far inside the
// range where the Real quotient and Trunc are safe.
constexpr long long kFarOffset = 100000;

// Trunc((value - origin) / perPixel), held within +-kFarOffset. The estimate
// in extended precision only decides whether the exact Real steps may run.
long long PixelOffset(Real value, Real origin, Real perPixel) {
  if (perPixel.IsZero()) return 0;
  Extended estimate = (value.ToExtended() - origin.ToExtended()) / perPixel.ToExtended();
  if (estimate > kFarOffset) return kFarOffset;
  if (estimate < -kFarOffset) return -kFarOffset;
  return Trunc((value - origin) / perPixel);
}

std::int16_t ToPixel(long long p) {
  return static_cast<std::int16_t>(std::clamp<long long>(
      p, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

Real PerPixel(Real min, Real max, int pixels, const Build& build) {
  if (build.extended) {
    return Real::FromExtended(std::fabs(max.ToExtended() - min.ToExtended()) /
                              static_cast<Extended>(pixels));
  }
  return Abs(max - min) / Real::FromInt(pixels);
}

}  // namespace

PlotFrame MakePlotFrame(const GraphicsState& g, const Workspace& ws, const Build& build) {
  PlotFrame f;
  f.FrameBottom = static_cast<std::int16_t>(g.ScreenMaxY - 15);
  f.FrameTop = 15;
  f.FrameRight = static_cast<std::int16_t>(g.ScreenMaxX - 4);
  f.FrameLeft = 4;
  f.XPerPixel = PerPixel(ws.XMin, ws.XMax, f.FrameRight - f.FrameLeft, build);
  f.YPerPixel = PerPixel(ws.YMin, ws.YMax, f.FrameBottom - f.FrameTop, build);
  return f;
}

std::int16_t PixelColumn(const PlotFrame& f, const Workspace& ws, Real x) {
  return ToPixel(f.FrameLeft + PixelOffset(x, ws.XMin, f.XPerPixel));
}

std::int16_t PixelRow(const PlotFrame& f, const Workspace& ws, Real y) {
  return ToPixel(f.FrameBottom - PixelOffset(y, ws.YMin, f.YPerPixel));
}

std::int16_t PixelRow(const PlotFrame& f, const Workspace& ws, const FitSample& y) {
  if (y.beyond > 0) return std::numeric_limits<std::int16_t>::min();
  if (y.beyond < 0) return std::numeric_limits<std::int16_t>::max();
  return PixelRow(f, ws, y.value);
}

}  // namespace kurvato
