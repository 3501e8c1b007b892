#include "plot/interpolation_cursor.h"

#include <algorithm>
#include <string>

#include "core/number_forms.h"
#include "pc/graphics.h"
#include "pc/pc_key.h"
#include "plot/cursor_image.h"
#include "plot/fit_value.h"

namespace kurvato {
namespace {

constexpr int kEnd = 0x7FFF;  // the step of a key that ends the cursor

// The readout of X and F(x) on the top row, right of the Y label.
constexpr int kReadoutColumn = 20;

// Pixel columns a key code moves the cursor by; 0 for a code that is ignored.
// Codes, not keys: M, K, t and s move it as the arrows do, and Q (whose code
// is also the scan code of PgDn) ends it as Enter and Esc do.
int StepOf(std::uint8_t code) {
  switch (code) {
    case scan::kRight:
      return 1;
    case scan::kLeft:
      return -1;
    case scan::kCtrlRight:
      return 15;
    case scan::kCtrlLeft:
      return -15;
    case key::kEnter:
    case key::kEsc:
    case 'Q':
      return kEnd;
    default:
      return 0;
  }
}

// A fitted value beyond the Real range has no standard field; it is told in
// one of the same width.
std::string ValueField(const FitSample& y, const Build& build) {
  if (y.beyond == 0) return RealField(y.value, build);
  std::string text = y.beyond > 0 ? " Overflow" : "-Overflow";
  text.resize(static_cast<std::size_t>(build.RealFieldWidth()), ' ');
  return text;
}

}  // namespace

void InterpolationCursor(Session& s, const GraphicsState& g, const PlotFrame& f) {
  const Workspace& ws = s.ws;
  Console& con = s.con();
  Video& v = s.pc.video;
  Real x = (ws.XMax + ws.XMin) / Real::FromInt(2);
  int column = PixelColumn(f, ws, x);
  std::uint16_t colour = GetColor(v);
  for (;;) {
    FitSample y = SampleFit(ws, x);
    int row = std::clamp<int>(PixelRow(f, ws, y), f.FrameTop, f.FrameBottom);
    con.GotoXY(kReadoutColumn, 1);
    con.Write(" X = " + RealField(x, s.build) + "  F(x) = " + ValueField(y, s.build));
    int step = 0;
    while (step == 0) {
      do {
        BlinkCursor(s, g, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
      } while (!con.KeyPressed());
      step = StepOf(con.ReadKey());
    }
    if (step == kEnd) break;
    column += step;
    // X follows the moved column before the column is held in the frame, so
    // the readout can show up to one step beyond the scale.
    x = ws.XMin + Real::FromInt(column - f.FrameLeft) * f.XPerPixel;
    column = std::clamp<int>(column, f.FrameLeft, f.FrameRight);
  }
  SetColor(v, colour);
}

}  // namespace kurvato
