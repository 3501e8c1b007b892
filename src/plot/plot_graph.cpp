#include "plot/plot_graph.h"

#include <algorithm>
#include <cmath>

#include "pc/graphics.h"
#include "pictures/snapshot.h"
#include "plot/cursor_image.h"
#include "plot/fit_value.h"
#include "plot/frame_axes.h"
#include "plot/interpolation_cursor.h"
#include "plot/plot_scales.h"

namespace kurvato {
namespace {

// The smallest Real above x (x not 0): one unit in the last of its 40 bits,
// half of it when x is minus a power of two.
Real NextRealAbove(Real x) {
  // frexp gives |x| = m * 2^exponent with 0.5 <= m < 1, so the last of 40 bits is worth
  // 2^(exponent - 40); x = 1 has exponent 1 and steps by 2^-39.
  int exponent = 0;
  double m = std::frexp(std::fabs(x.ToDouble()), &exponent);
  int bits = x.IsNegative() && m == 0.5 ? Real::kSignificandBits + 1 : Real::kSignificandBits;
  return x + Real::Exact(std::ldexp(1.0, exponent - bits));
}

}  // namespace

void DrawCurve(Session& s, const GraphicsState& g, const PlotFrame& f) {
  const Workspace& ws = s.ws;
  Video& v = s.pc.video;
  Real x = ws.XMin;
  while (x <= ws.XMax) {
    FitSample y = SampleFit(ws, x);
    int column = std::clamp<int>(PixelColumn(f, ws, x), f.FrameLeft, f.FrameRight);
    int row = std::clamp<int>(PixelRow(f, ws, y), f.FrameTop, f.FrameBottom);
    PutPixel(v, column, row, g.MaxColor);
    Real next = x + f.XPerPixel;
    x = next > x ? next : NextRealAbove(x);
  }
}

void PlotGraph(Session& s, bool HaveFit) {
  if (SetPlotScales(s)) DrawPlot(s, HaveFit);
}

void DrawPlot(Session& s, bool HaveFit) {
  Workspace& ws = s.ws;
  Video& v = s.pc.video;
  GraphicsState g;
  if (!InitPlotGraphics(s, g)) return;
  SetFullViewport(s, g);
  PlotFrame f = MakePlotFrame(g, ws, s.build);
  MakeCursorImage(v, g, CursorHalfWidth, CursorHalfHeight);
  DrawBox(v, f.FrameLeft, f.FrameTop, f.FrameRight, f.FrameBottom, g.MaxColor);
  bool colour = ColourDriver(g);
  DrawAxes(s, f, colour ? colour::kLightBlue : g.MaxColor);
  WriteTitle(s);
  std::uint16_t markerColour = colour ? colour::kLightRed : g.MaxColor;
  for (int i = 1; i <= ws.NumPoints; ++i) {
    DrawMarker(v, PixelColumn(f, ws, ws.X[i]), PixelRow(f, ws, ws.Fx[i]), markerColour);
  }
  if (HaveFit) DrawCurve(s, g, f);
  if (ws.InterpCursor) InterpolationCursor(s, g, f);
  FreeCursorImage(g);
  const SnapshotFormats formats{s.snapshotPng, s.snapshotSvg,
                                s.lightSvg ? SvgColours::kLight : SvgColours::kScreen};
  if (!s.snapshotDir.empty() && WriteSnapshot(v, s.snapshotDir, s.snapshotsWritten + 1, formats)) {
    ++s.snapshotsWritten;
  }
}

}  // namespace kurvato
