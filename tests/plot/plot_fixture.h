// Plots driven straight through PlotGraph: the data and the fit set in the
// workspace, the scale dialogue answered by a key script, the picture read
// back from the framebuffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/graphics.h"
#include "pc/pc_colours.h"
#include "pictures/png_writer.h"
#include "plot/plot_graph.h"
#include "session/screens.h"
#include "support/scenario.h"

namespace kurvato::testing {

struct Point {
  double x;
  double fx;
};

inline Real R(double d) {
  return Real::FromDouble(d);
}

inline void SetPoints(Workspace& ws, const std::vector<Point>& points) {
  ws.X.Fill(Real());
  ws.Fx.Fill(Real());
  int i = 0;
  for (const Point& p : points) {
    ++i;
    ws.X[i] = R(p.x);
    ws.Fx[i] = R(p.fx);
  }
  ws.NumPoints = static_cast<std::int16_t>(i);
  ws.HaveData = i > 0;
  ws.HaveFit = false;
  ws.AutoScale = true;
}

// F(X) = Favg * (A1 + A2 * X/Xavg + ...).
inline void SetFit(Workspace& ws, const std::vector<double>& a, double xavg = 1, double favg = 1) {
  int j = 0;
  for (double c : a) ws.A[++j] = R(c);
  ws.NumTerms = static_cast<std::int16_t>(j);
  ws.Xavg = R(xavg);
  ws.Favg = R(favg);
  ws.HaveFit = true;
}

// Runs one plot as the Graph command does, with the keys that the scale
// dialogue (and the cursor) read. Throws when the keys run out.
inline void Plot(Scenario& sc, std::string_view keys, bool cursor = false) {
  sc.Type(keys);
  WorkScreen(sc.session());
  sc.pc().console.ClearScreen();
  sc.ws().InterpCursor = cursor;
  PlotGraph(sc.session(), sc.ws().HaveFit);
}

inline int Px(Scenario& sc, int x, int y) {
  return sc.pc().video.Pixel(x, y);
}

// Pixels of the given colour in the rectangle, both corners included.
inline int CountColour(Scenario& sc, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += Px(sc, x, y) == colour;
  }
  return n;
}

// Pixels of the character cell (column, row) that differ from the glyph of ch
// in the mode's font, fg on bg. Pixels off the screen are not looked at.
inline int GlyphMismatches(Scenario& sc, int column, int row, std::uint8_t ch, int fg, int bg) {
  const Video& v = sc.pc().video;
  const GraphicsModeSpec& m = *v.Mode();
  const std::uint8_t* glyph = m.font->Glyph(ch);
  int x0 = (column - 1) * m.cellWidth, y0 = (row - 1) * m.cellHeight;
  int n = 0;
  for (int y = 0; y < m.cellHeight && y0 + y < v.Height(); ++y) {
    for (int x = 0; x < 8; ++x) {
      int want = (glyph[y] & (0x80 >> x)) ? fg : bg;
      n += v.Pixel(x0 + x, y0 + y) != want;
    }
  }
  return n;
}

// For looking at a picture: KURVATO_PLOT_PNG=DIR saves it as DIR/name.png.
inline void MaybeSavePng(Scenario& sc, const std::string& name) {
  const char* dir = std::getenv("KURVATO_PLOT_PNG");
  if (!dir || !sc.pc().video.HasPicture()) return;
  const Video& v = sc.pc().video;
  WritePng(std::string(dir) + "/" + name + ".png", v.Width(), v.Height(), FramebufferRgb(v));
}

}  // namespace kurvato::testing
