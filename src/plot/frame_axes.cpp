#include "plot/frame_axes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_forms.h"
#include "pc/graphics.h"

namespace kurvato {
namespace {

// The labels' cells: the Y range at the left on the top and bottom rows, the
// X range, the tick steps and the title along the bottom and top rows.
constexpr int kTopRow = 1, kBottomRow = kScreenRows;
constexpr int kYLabelColumn = 1, kXMinColumn = 13, kDxColumn = 28, kDyColumn = 50, kXMaxColumn = 69;
// The title is centred in the 67 columns right of the Y label.
constexpr int kTitleColumn = 13, kTitleColumns = 67;

// An axis this many pixels from the frame's origin side lies beyond every
// screen; the rules below then put it on the frame.
constexpr long long kFarAxis = 100000;

// Trunc(pixels * |min / (max - min)|): how far zero lies from min, in pixels.
// The coprocessor build evaluates the whole product in extended precision.
// The product grows without bound for ranges far from zero; past kFarAxis it
// is held there.
long long AxisOffset(int pixels, Real min, Real max, const Build& build) {
  if (build.extended) {
    Extended q = std::fabs(min.ToExtended() / (max.ToExtended() - min.ToExtended()));
    Extended product = static_cast<Extended>(pixels) * q;
    if (!(product < kFarAxis)) return kFarAxis;
    return static_cast<long long>(std::trunc(product));
  }
  try {
    Real q = Abs(min / (max - min));
    if (q > Real::FromInt(kFarAxis)) return kFarAxis;
    return Trunc(Real::FromInt(pixels) * q);
  } catch (const RealOverflow&) {
    return kFarAxis;
  }
}

struct Axes {
  int column;
  int row;
};

Axes PlaceAxes(const PlotFrame& f, const Workspace& ws, const Build& build) {
  long long column = f.FrameLeft + AxisOffset(f.FrameRight - f.FrameLeft, ws.XMin, ws.XMax, build);
  long long row = f.FrameBottom - AxisOffset(f.FrameBottom - f.FrameTop, ws.YMin, ws.YMax, build);
  if (ws.YMin > Real() || row > f.FrameBottom) row = f.FrameBottom;
  if (row < f.FrameTop) row = f.FrameTop;
  if (ws.XMin > Real() || column < f.FrameLeft) column = f.FrameLeft;
  if (column > f.FrameRight) column = f.FrameRight;
  return Axes{static_cast<int>(column), static_cast<int>(row)};
}

// The grid has a line on every tick when dense, otherwise on every fourth
// counted from the axis, the axis itself included.
bool GridLineAt(int counter, bool dense) {
  return dense || counter == 1;
}

void XTicks(Video& v, const PlotFrame& f, const Workspace& ws, Axes a, int step) {
  auto at = [&](int c, int counter) {
    Line(v, c, a.row - 4, c, a.row);
    if (ws.VertGrid && GridLineAt(counter, ws.DenseGrid)) Line(v, c, f.FrameTop, c, f.FrameBottom);
  };
  for (int c = a.column, counter = 1; c <= f.FrameRight; c += step, ++counter) {
    if (counter == 5) counter = 1;
    at(c, counter);
  }
  for (int c = a.column, counter = 1; c >= f.FrameLeft; c -= step, ++counter) {
    if (counter == 5) counter = 1;
    at(c, counter);
  }
}

void YTicks(Video& v, const PlotFrame& f, const Workspace& ws, Axes a, int step) {
  auto at = [&](int r, int counter) {
    Line(v, a.column + 6, r, a.column, r);
    if (ws.HorzGrid && GridLineAt(counter, ws.DenseGrid)) Line(v, f.FrameLeft, r, f.FrameRight, r);
  };
  for (int r = a.row, counter = 1; r <= f.FrameBottom; r += step, ++counter) {
    if (counter == 5) counter = 1;
    at(r, counter);
  }
  for (int r = a.row, counter = 1; r >= f.FrameTop; r -= step, ++counter) {
    if (counter == 5) counter = 1;
    at(r, counter);
  }
}

void WriteAt(Console& con, int column, int row, const std::string& text) {
  con.GotoXY(column, row);
  con.Write(text);
}

}  // namespace

void DrawBox(Video& v, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::uint16_t colour) {
  std::uint16_t saved = GetColor(v);
  SetColor(v, colour);
  Rectangle(v, x1, y1, x2, y2);
  SetColor(v, saved);
}

void DrawMarker(Video& v, std::int16_t x, std::int16_t y, std::uint16_t colour) {
  std::uint16_t saved = GetColor(v);
  MarkerRecord marker(v, x, y, colour);
  Line(v, x - 2, y - 1, x + 2, y - 1);
  Line(v, x + 2, y - 1, x + 2, y + 1);
  Line(v, x + 2, y + 1, x - 2, y + 1);
  Line(v, x - 2, y + 1, x - 2, y - 1);
  PutPixel(v, x, y, colour);
  SetColor(v, saved);
}

void DrawAxes(Session& s, const PlotFrame& f, std::uint16_t axisColour) {
  Video& v = s.pc.video;
  const Workspace& ws = s.ws;
  Axes a = PlaceAxes(f, ws, s.build);
  // A frame too small for 40 (30) ticks would give no step at all.
  int stepX = std::max((f.FrameRight - f.FrameLeft) / 40, 1);
  int stepY = std::max((f.FrameBottom - f.FrameTop) / 30, 1);
  XTicks(v, f, ws, a, stepX);
  YTicks(v, f, ws, a, stepY);

  std::uint16_t saved = GetColor(v);
  SetColor(v, axisColour);
  SetLineStyle(v, kSolidLine, 0, kThickWidth);
  Line(v, f.FrameLeft, a.row, f.FrameRight, a.row);
  Line(v, a.column, f.FrameTop, a.column, f.FrameBottom);
  SetLineStyle(v, kSolidLine, 0, kNormWidth);
  SetColor(v, saved);

  Console& con = s.con();
  Real dx = Abs(f.XPerPixel * Real::FromInt(stepX));
  Real dy = Abs(f.YPerPixel * Real::FromInt(stepY));
  WriteAt(con, kYLabelColumn, kTopRow, ShortRealField(ws.YMax, s.build));
  WriteAt(con, kYLabelColumn, kBottomRow, ShortRealField(ws.YMin, s.build));
  WriteAt(con, kXMinColumn, kBottomRow, ShortRealField(ws.XMin, s.build));
  WriteAt(con, kDxColumn, kBottomRow, "dx = " + ShortRealField(dx, s.build));
  WriteAt(con, kDyColumn, kBottomRow, "dy = " + ShortRealField(dy, s.build));
  WriteAt(con, kXMaxColumn, kBottomRow, ShortRealField(ws.XMax, s.build));
  con.GotoXY(1, kTopRow);
}

void WriteTitle(Session& s) {
  Console& con = s.con();
  std::string title = s.ws.Title.substr(0, kMaxTitleLength);
  int length = static_cast<int>(title.size());
  con.GotoXY((kTitleColumns - length) / 2 + kTitleColumn, kTopRow);
  con.Write(title);
}

}  // namespace kurvato
