// Plots as SVG pictures: what an XML parser finds in them (a marker per data
// point, the screen's texts) and what librsvg draws of them at the screen's
// size (the framebuffer, pixel for pixel, outside the cells that show a
// character: the reader's font draws those, so they are left out).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/utf8.h"
#include "pictures/svg_picture.h"
#include "plot/plot_fixture.h"
#include "support/point_scripts.h"
#include "support/svg_check.h"
#include "support/svg_of_screen.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::Plot;
using testing::Scenario;
using testing::SetFit;
using testing::SetPoints;

// The rows of the screen as the SVG's texts put them: each character at the
// cell its x names, row by row from the baselines.
std::vector<std::string> RowsOfTexts(const testing::SvgFacts& facts, const GraphicsModeSpec& m) {
  std::vector<std::u32string> rows(kScreenRows, std::u32string(kScreenColumns, U' '));
  for (const testing::SvgFacts::Text& t : facts.texts) {
    const int row = t.baseline / m.cellHeight;
    std::size_t at = 0, length = 0;
    for (int column = t.x / m.cellWidth; at < t.content.size(); ++column, at += length) {
      const std::optional<char32_t> u = DecodeUtf8(t.content, at, length);
      if (!u || row >= kScreenRows || column >= kScreenColumns) break;
      rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = *u;
    }
  }
  std::vector<std::string> out;
  for (const std::u32string& r : rows) {
    std::string s;
    for (char32_t u : r) AppendUtf8(s, u);
    out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
  }
  return out;
}

// The screen's rows, each character as the screen shows it.
std::vector<std::string> ScreenRows(Scenario& sc) {
  std::vector<std::string> out;
  const TextScreen& screen = sc.pc().console.Screen();
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string s;
    for (int c = 1; c <= kScreenColumns; ++c) AppendUtf8(s, Cp437ToUnicode(screen.At({c, r}).ch));
    out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
  }
  return out;
}

// Checks the picture of the screen the scenario shows now.
void CheckSvg(Scenario& sc, int markers) {
  const Video& v = sc.pc().video;
  testing::TempDir dir;
  for (SvgColours colours : {SvgColours::kScreen, SvgColours::kLight}) {
    SCOPED_TRACE(static_cast<int>(colours));
    const testing::SvgFacts facts = testing::CheckSvgOfScreen(v, dir / "plot.svg", colours);
    EXPECT_EQ(facts.markers, markers);
    EXPECT_EQ(RowsOfTexts(facts, *v.Mode()), ScreenRows(sc));
  }
}

TEST(PlotSvg, ThePlotAsTheScreenShowsIt) {
  struct Case {
    const char* what;
    const Build& (*build)();
    Adapter adapter;
    bool fit, grids;
    const char* title;
    const char* keys;  // the scale dialogue's answers
    int markers;
  };
  const Case cases[] = {
      {"fit, dense grids and a title", &SoftwareRealBuild, Adapter::kEga, true, true,
       "Height & time <m>", "NN", 5},
      {"no fit, sparse grids", &CoprocessorBuild, Adapter::kEga, false, false, "", "NN", 5},
      {"VGA", &SoftwareRealBuild, Adapter::kVga, true, true, "A", "NN", 5},
      {"CGA", &SoftwareRealBuild, Adapter::kCga, true, false, "", "NN", 5},
      {"monochrome", &SoftwareRealBuild, Adapter::kMono, true, true, "Mono", "NN", 5},
      // (10, 14) just above the frame's top, (0, 3) inside; the others far
      // beyond the screen.
      {"markers beyond the frame", &SoftwareRealBuild, Adapter::kEga, true, false, "",
       "NY0{Enter}13.5{Enter}", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario sc(c.build());
    sc.pc().video.adapter = c.adapter;
    SetPoints(sc.ws(), {{-10, -5}, {30, 35}, {10, 14}, {0, 3}, {20, 25}});
    if (c.fit) SetFit(sc.ws(), {0.5, 1}, 1, 1);
    sc.ws().VertGrid = sc.ws().HorzGrid = c.grids;
    sc.ws().DenseGrid = c.grids && c.adapter != Adapter::kMono;
    sc.ws().Title = c.title;
    Plot(sc, c.keys);
    ASSERT_TRUE(sc.pc().video.InGraphicsMode());
    CheckSvg(sc, c.markers);
  }
}

// What happens on the screen after the plot is in the picture too: the
// cursor's readout, and a command's text written over the plot.
TEST(PlotSvg, WhatIsWrittenOverThePlot) {
  const char* const points = "KA-10{Enter}-5{Enter}Y30{Enter}15{Enter}Y10{Enter}5{Enter}N";
  const struct {
    const char* what;
    std::string keys;
  } cases[] = {
      {"after the cursor", std::string(points) + "L1{Enter}NIGNN{C-Right}{Right}{Enter}"},
      {"a refused command", std::string(points) + "G{Enter}NNI"},
      {"points typed over the plot, scrolling the screen",
       std::string(points) + "G{Enter}NN" + testing::AutomaticPoints(15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario sc(SoftwareRealBuild());
    sc.Run(c.keys);
    ASSERT_TRUE(sc.pc().video.InGraphicsMode()) << sc.Dump();
    int markers = 0;
    for (const DrawnItem& i : sc.pc().video.drawn.Items()) markers += i.kind == DrawnKind::kMarker;
    CheckSvg(sc, markers);
  }
}

}  // namespace
}  // namespace kurvato
