// The picture of a plot, pixel by pixel: frame, axes, ticks, grids, markers,
// the curve, labels and title, on the adapters' screens.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "plot/frame_axes.h"
#include "plot/plot_fixture.h"
#include "plot/plot_scales.h"

namespace kurvato {
namespace {

using testing::CountColour;
using testing::kBothBuilds;
using testing::Plot;
using testing::Point;
using testing::Px;
using testing::R;
using testing::Scenario;
using testing::SetFit;
using testing::SetPoints;

constexpr int kWhite = 15, kLightBlue = 9, kLightRed = 12;

// X -10..30 and F(x) -5..15 on 640x350: the axes cross at (161, 255).
void PlotTheExample(Scenario& sc, bool vert = false, bool horz = false, bool dense = false) {
  SetPoints(sc.ws(), {{-10, -5}, {30, 15}, {10, 5}});
  sc.ws().VertGrid = vert;
  sc.ws().HorzGrid = horz;
  sc.ws().DenseGrid = dense;
  Plot(sc, "NN");
}

TEST(PlotPicture, FrameAxesAndTicksOnEga) {
  Scenario sc(SoftwareRealBuild());
  PlotTheExample(sc);
  const Video& v = sc.pc().video;
  ASSERT_TRUE(v.InGraphicsMode());
  ASSERT_EQ(v.Width(), 640);
  ASSERT_EQ(v.Height(), 350);
  testing::MaybeSavePng(sc, "example");

  for (auto [x, y] : {std::pair{4, 16}, {635, 334}, {300, 15}, {4, 100}, {635, 100}, {300, 334}}) {
    EXPECT_EQ(Px(sc, x, y), kWhite) << x << "," << y;
  }
  EXPECT_EQ(Px(sc, 3, 100), 0);
  EXPECT_EQ(Px(sc, 636, 100), 0);

  // Thick axes: three pixels across, light blue, the whole frame long.
  EXPECT_EQ(CountColour(sc, kLightBlue, 160, 15, 162, 334), 3 * 320);
  EXPECT_EQ(Px(sc, 159, 100), 0);
  EXPECT_EQ(Px(sc, 163, 100), 0);
  EXPECT_EQ(CountColour(sc, kLightBlue, 4, 254, 635, 256), 3 * 632);
  EXPECT_EQ(Px(sc, 400, 253), 0);
  EXPECT_EQ(Px(sc, 400, 257), 0);

  // X ticks every 15 columns from 161, rising 4 pixels above the axis (rows 251..255).
  std::set<int> tickColumns;
  for (int c = 5; c <= 634; ++c) {
    if (Px(sc, c, 251) == kWhite) tickColumns.insert(c);
  }
  std::set<int> expected;
  for (int c = 161 - 150; c <= 635; c += 15) {
    if (c != 161) expected.insert(c);
  }
  EXPECT_EQ(tickColumns, expected);
  EXPECT_EQ(Px(sc, 176, 250), 0);
  EXPECT_EQ(Px(sc, 176, 255 - 4), kWhite);

  // F(x) ticks every 10 rows from 255, reaching 6 pixels right of the axis.
  std::set<int> tickRows;
  for (int r = 16; r <= 333; ++r) {
    if (Px(sc, 165, r) == kWhite) tickRows.insert(r);
  }
  std::set<int> expectedRows;
  for (int r = 25; r <= 325; r += 10) {
    if (r != 255) expectedRows.insert(r);
  }
  EXPECT_EQ(tickRows, expectedRows);
  EXPECT_EQ(Px(sc, 167, 265), kWhite);
  EXPECT_EQ(Px(sc, 168, 265), 0);

  // No grid flag: nothing else inside the frame but the markers.
  EXPECT_EQ(Px(sc, 221, 100), 0);
  EXPECT_EQ(Px(sc, 100, 215), 0);
}

TEST(PlotPicture, SparseAndDenseGrids) {
  struct Case {
    bool vert, horz, dense;
    std::set<int> columns;  // grid columns seen on row 100, the axis left out
    std::set<int> rows;     // grid rows seen on column 100, the axis left out
  };
  std::set<int> everyTick;
  for (int c = 11; c <= 626; c += 15) {
    if (c != 161) everyTick.insert(c);
  }
  std::set<int> everyTenth;
  for (int r = 25; r <= 325; r += 10) {
    if (r != 255) everyTenth.insert(r);
  }
  const Case cases[] = {
      {true, false, false, {41, 101, 221, 281, 341, 401, 461, 521, 581}, {}},
      {false, true, false, {}, {55, 95, 135, 175, 215, 295}},
      {true, true, true, everyTick, everyTenth},
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    PlotTheExample(sc, c.vert, c.horz, c.dense);
    std::set<int> columns, rows;
    for (int x = 5; x <= 634; ++x) {
      if (Px(sc, x, 100) == kWhite) columns.insert(x);
    }
    for (int y = 16; y <= 333; ++y) {
      if (Px(sc, 100, y) == kWhite) rows.insert(y);
    }
    // A grid line runs from side to side of the frame.
    if (!c.columns.empty()) {
      EXPECT_EQ(CountColour(sc, kWhite, 221, 15, 221, 334), 320 - 3);  // the thick axis crosses
    }
    if (c.dense) testing::MaybeSavePng(sc, "dense-grid");
    EXPECT_EQ(columns, c.columns) << c.vert << c.horz << c.dense;
    EXPECT_EQ(rows, c.rows) << c.vert << c.horz << c.dense;
  }
}

TEST(PlotPicture, AxesOnTheFrameForRangesWithoutZero) {
  struct Case {
    Point low, high;  // the data's corners, which become the scales
    int column, row;  // where the axes run
  };
  const Case cases[] = {
      {{5, -5}, {20, 15}, 4, 255},         // all X positive: the left side
      {{-10, -8}, {30, -2}, 161, 15},      // all F(x) negative: the top
      {{500, -5}, {501, 15}, 4, 255},      // far from zero: the product is huge
      {{-10, -500}, {30, -499}, 161, 15},  //
      {{-20, 2}, {-5, 8}, 635, 334},       // all X negative, all F(x) positive
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    SetPoints(sc.ws(), {c.low, c.high});
    Plot(sc, "NN");
    EXPECT_EQ(CountColour(sc, kLightBlue, c.column - 1, 100, c.column + 1, 100), 3)
        << c.low.x << ".." << c.high.x;
    EXPECT_EQ(CountColour(sc, kLightBlue, c.column, 20, c.column, 320), 301);
    EXPECT_EQ(CountColour(sc, kLightBlue, 300, c.row - 1, 300, c.row + 1), 3)
        << c.low.fx << ".." << c.high.fx;
    EXPECT_EQ(CountColour(sc, kLightBlue, 10, c.row, 625, c.row), 616);
  }
}

TEST(PlotPicture, MarkersOutlinedWithAColourCentre) {
  struct Case {
    Adapter adapter;
    int row;  // of the point (10, 5)
    int centre, axis;
  };
  const Case cases[] = {{Adapter::kEga, 175, kLightRed, kLightBlue},
                        {Adapter::kVga, 240, kLightRed, kLightBlue},
                        {Adapter::kCga, 100, 1, 1}};
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    sc.pc().video.adapter = c.adapter;
    PlotTheExample(sc);
    int x = 319, y = c.row;
    EXPECT_EQ(Px(sc, x, y), c.centre) << static_cast<int>(c.adapter);
    int maxColour = sc.pc().video.MaxColor();
    for (int dx = -2; dx <= 2; ++dx) {
      EXPECT_EQ(Px(sc, x + dx, y - 1), maxColour);
      EXPECT_EQ(Px(sc, x + dx, y + 1), maxColour);
    }
    EXPECT_EQ(Px(sc, x - 2, y), maxColour);
    EXPECT_EQ(Px(sc, x + 2, y), maxColour);
    EXPECT_EQ(Px(sc, x - 1, y), 0);
    EXPECT_EQ(Px(sc, x + 1, y), 0);
    EXPECT_EQ(Px(sc, x, y - 2), 0);
    EXPECT_EQ(Px(sc, 161, 100), c.axis);
    // The extreme points sit on the frame's corners.
    EXPECT_EQ(Px(sc, 4, sc.pc().video.Height() - 16), c.centre);
    EXPECT_EQ(Px(sc, 635, 15), c.centre);
  }
}

// The frame and the console cells on the other adapters' screens.
TEST(PlotPicture, OtherScreens) {
  struct Case {
    Adapter adapter;
    int width, height, frameRight, frameBottom;
    int cellWidth;
    int labelTop;  // first pixel row of console row 25
  };
  const Case cases[] = {{Adapter::kVga, 640, 480, 635, 464, 8, 384},
                        {Adapter::kCga, 640, 200, 635, 184, 8, 192},
                        {Adapter::kMono, 720, 348, 715, 332, 9, 336}};
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    sc.pc().video.adapter = c.adapter;
    PlotTheExample(sc);
    const Video& v = sc.pc().video;
    ASSERT_EQ(v.Width(), c.width);
    ASSERT_EQ(v.Height(), c.height);
    int white = v.MaxColor();
    EXPECT_EQ(Px(sc, c.frameRight, c.frameBottom), white);
    EXPECT_EQ(Px(sc, c.frameRight + 1, c.frameBottom - 30), 0);
    EXPECT_EQ(Px(sc, 300, c.frameBottom + 1), 0);
    // "-5" at the start of row 25, in the mode's font and cells, yellow
    // (on two colours: lit) on black.
    int yellow = white == 1 ? 1 : 14;
    EXPECT_EQ(testing::GlyphMismatches(sc, 1, 25, '-', yellow, 0), 0);
    EXPECT_EQ(testing::GlyphMismatches(sc, 2, 25, '5', yellow, 0), 0);
    EXPECT_EQ((2 - 1) * v.Mode()->cellWidth, c.cellWidth);
    EXPECT_EQ(24 * v.Mode()->cellHeight, c.labelTop);
    EXPECT_EQ(sc.Row(25).substr(0, 11), "-5.0000E+00");
  }
}

TEST(PlotPicture, LabelsInTheirCells) {
  for (const auto& b : kBothBuilds) {
    Scenario sc(b.build());
    PlotTheExample(sc);
    bool e = b.build().extended;
    EXPECT_EQ(sc.Row(1), e ? " 1.50E+0001" : " 1.5000E+01") << sc.Dump();
    std::string row25 = sc.Row(25);
    std::string expected =
        e ? "-5.00E+0000 -1.00E+0001    dx =  9.51E-0001      dy =  6.27E-0001    3.00E+0001"
          : "-5.0000E+00 -1.0000E+01    dx =  9.5087E-01      dy =  6.2696E-01    3.0000E+01";
    EXPECT_EQ(row25, expected) << b.name;
  }
  // 123.25 and 0.
  for (const auto& b : kBothBuilds) {
    Scenario sc(b.build());
    SetPoints(sc.ws(), {{0, 0}, {1, 123.25}});
    Plot(sc, "NN");
    bool e = b.build().extended;
    EXPECT_EQ(sc.Row(1), e ? " 1.23E+0002" : " 1.2325E+02");
    EXPECT_EQ(sc.Row(25).substr(0, 23), e ? " 0.00E+0000  0.00E+0000" : " 0.0000E+00  0.0000E+00");
  }
}

// Console text on the graphics screen: the font's glyph in the text colour on
// the cell's background colour.
TEST(PlotPicture, LabelGlyphsInTheFramebuffer) {
  Scenario sc(SoftwareRealBuild());
  PlotTheExample(sc);
  // " 1.5000E+01" at (1, 1) and "dx = " at (28, 25), yellow on black; the
  // cells paint over the frame.
  const char* top = " 1.5000E+01";
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(testing::GlyphMismatches(sc, 1 + i, 1, top[i], 14, 0), 0) << i;
  }
  EXPECT_EQ(testing::GlyphMismatches(sc, 28, 25, 'd', 14, 0), 0);
  EXPECT_EQ(testing::GlyphMismatches(sc, 29, 25, 'x', 14, 0), 0);
}

TEST(PlotPicture, TitleCentredOnRowOne) {
  struct Case {
    std::string title;
    int column;
  };
  const Case cases[] = {{"Hello", 44}, {std::string(60, 'T'), 16}, {"A", 46}};
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    sc.ws().Title = c.title;
    PlotTheExample(sc);
    std::string row = sc.Row(1);
    EXPECT_EQ(row.find(c.title[0], 11), static_cast<std::size_t>(c.column - 1)) << row;
    EXPECT_EQ(row.substr(c.column - 1), c.title);
  }
}

TEST(PlotPicture, SecondPlotStartsFromAClearedScreen) {
  Scenario sc(SoftwareRealBuild());
  PlotTheExample(sc, true, true, true);
  ASSERT_EQ(Px(sc, 236, 100), kWhite);
  sc.ws().AutoScale = true;
  PlotTheExample(sc);
  EXPECT_EQ(Px(sc, 236, 100), 0);
  EXPECT_EQ(GetColor(sc.pc().video), 15);
}

// The curve alone, on an empty screen, for counting its pixels.
struct CurveOnly {
  explicit CurveOnly(Scenario& sc) : sc(sc) {
    EXPECT_TRUE(InitPlotGraphics(sc.session(), g));
    SetFullViewport(sc.session(), g);
    f = MakePlotFrame(g, sc.ws(), sc.session().build);
    DrawCurve(sc.session(), g, f);
  }
  std::map<int, std::vector<int>> RowsByColumn() const {
    std::map<int, std::vector<int>> m;
    for (int y = 0; y < sc.pc().video.Height(); ++y) {
      for (int x = 0; x < sc.pc().video.Width(); ++x) {
        if (sc.pc().video.Pixel(x, y) != 0) m[x].push_back(y);
      }
    }
    return m;
  }
  Scenario& sc;
  GraphicsState g;
  PlotFrame f;
};

void SetScales(Workspace& ws, double xmin, double xmax, double ymin, double ymax) {
  ws.XMin = R(xmin);
  ws.XMax = R(xmax);
  ws.YMin = R(ymin);
  ws.YMax = R(ymax);
}

TEST(PlotCurve, OnePixelPerColumnHeldInTheFrame) {
  for (const auto& b : kBothBuilds) {
    // X 0 .. 631/64: XPerPixel is 1/64 exactly, so every sum is exact and
    // the 632 samples fall on the 632 columns.
    Scenario sc(b.build());
    SetPoints(sc.ws(), {{1, 1}});
    SetFit(sc.ws(), {0, 1});  // F(x) = x, leaving the F(x) range at both ends
    SetScales(sc.ws(), 0, 631.0 / 64, 2, 6);
    CurveOnly curve(sc);
    auto columns = curve.RowsByColumn();
    ASSERT_EQ(columns.size(), 632u) << b.name;
    EXPECT_EQ(columns.begin()->first, 4);
    EXPECT_EQ(columns.rbegin()->first, 635);
    for (const auto& [x, rows] : columns) {
      ASSERT_EQ(rows.size(), 1u) << x;
      EXPECT_GE(rows[0], 15);
      EXPECT_LE(rows[0], 334);
    }
    EXPECT_EQ(columns[4][0], 334);   // F(0) = 0, below the range
    EXPECT_EQ(columns[635][0], 15);  // F(9.86) above it
    // F(4) = 4 at column 4 + 256, the middle row.
    EXPECT_EQ(columns[260][0], 334 - 159);
  }
  // X -10 .. 30: the sums round, and one column gets two samples and the last
  // one falls short of the right side.
  for (const auto& b : kBothBuilds) {
    Scenario sc(b.build());
    SetPoints(sc.ws(), {{1, 1}});
    SetFit(sc.ws(), {0, 1});
    SetScales(sc.ws(), -10, 30, -5, 15);
    CurveOnly curve(sc);
    auto columns = curve.RowsByColumn();
    EXPECT_GE(columns.size(), 631u) << b.name;
    EXPECT_EQ(columns.begin()->first, 4);
    EXPECT_GE(columns.rbegin()->first, 634);
    EXPECT_LE(columns.rbegin()->first, 635);
  }
}

TEST(PlotCurve, EdgeCasesEndAndStayInTheFrame) {
  struct Case {
    const char* what;
    double xmin, xmax;
    std::vector<double> a;
    double xavg;
    std::size_t columns;  // with a curve pixel
  };
  const Case cases[] = {
      {"XMin above XMax draws nothing", 30, -10, {0, 1}, 1, 0},
      // 30000 + 2^-25 is the next Real above 30000: the sum x + XPerPixel
      // rounds back to x, and only those two values can be sampled.
      {"a range of one unit far from zero", 30000, 30000 + 0x1p-25, {1}, 1, 2},
      // Favg * A2 * x / Xavg is far beyond the Real range.
      {"fitted values beyond Real", -631.0 / 128, 631.0 / 128, {0, 1e38}, 1e-30, 632},
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    SetPoints(sc.ws(), {{1, 1}});
    SetFit(sc.ws(), c.a, c.xavg);
    SetScales(sc.ws(), c.xmin, c.xmax, -5, 15);
    CurveOnly curve(sc);
    auto columns = curve.RowsByColumn();
    EXPECT_EQ(columns.size(), c.columns) << c.what;
    for (const auto& [x, rows] : columns) {
      EXPECT_GE(x, 4) << c.what;
      EXPECT_LE(x, 635) << c.what;
      for (int y : rows) {
        EXPECT_TRUE(y >= 15 && y <= 334) << c.what << " " << x << "," << y;
      }
    }
    if (c.columns == 632) {
      EXPECT_EQ(columns[4][0], 334) << c.what;   // far below
      EXPECT_EQ(columns[635][0], 15) << c.what;  // far above
    }
  }
}

// Points far outside typed scales: drawn where they fall, cut at the screen's
// edge, and one too far for a 16-bit position does not stop the plot.
TEST(PlotPicture, PointsOutsideTypedScales) {
  Scenario sc(SoftwareRealBuild());
  SetPoints(sc.ws(), {{0, 0}, {30000, 1}, {-1, 0.5}});
  Plot(sc, "Y0{Enter}1E-30{Enter}Y0{Enter}0.5{Enter}");
  EXPECT_TRUE(sc.pc().video.InGraphicsMode());
  EXPECT_EQ(Px(sc, 4, 334), kLightRed);  // (0, 0) on the corner
  // (30000, 1) lies 10^37 frames to the right: nothing of it on the screen.
  EXPECT_EQ(CountColour(sc, kLightRed, 0, 0, 639, 349), 1);
}

// With the scales narrower than the data, markers lie beyond the frame but the
// curve stays on it.
TEST(PlotPicture, MarkersBeyondTheFrameCurveOnIt) {
  Scenario sc(SoftwareRealBuild());
  SetPoints(sc.ws(), {{-10, -5}, {30, 15}, {10, 14}});
  SetFit(sc.ws(), {0, 1});
  Plot(sc, "NY0{Enter}13.5{Enter}");
  // (10, 14) with F(x) 0..13.5: 330 pixels up from the bottom side, above
  // the top one.
  EXPECT_EQ(Px(sc, 319, 4), kLightRed);
  EXPECT_EQ(Px(sc, 318, 3), kWhite);
  // The curve F(x) = x leaves the range at x = 13.5 (column 374) and runs
  // along the top side from there.
  EXPECT_EQ(CountColour(sc, kWhite, 380, 16, 630, 40), 0);
  testing::MaybeSavePng(sc, "narrow-scales");
  EXPECT_EQ(CountColour(sc, kWhite, 330, 0, 630, 14), 0);
}

}  // namespace
}  // namespace kurvato
