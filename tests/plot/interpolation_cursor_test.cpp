// The interpolation cursor: where the cross is shown at each blink, what the
// readout says, and which keys move or end it.
#include "plot/interpolation_cursor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plot/plot_fixture.h"

namespace kurvato {
namespace {

using testing::R;
using testing::SetFit;
using testing::SetPoints;

// Keeps the screen as it is at every blink, while the cross is shown.
class RecordingFrontEnd : public HeadlessFrontEnd {
 public:
  struct Blink {
    std::vector<std::uint8_t> pixels;
    std::string row1;
  };
  void Delay(int milliseconds) override {
    const Pc& pc = AttachedPc();
    if (milliseconds == 10) blinks.push_back({pc.video.Pixels(), pc.console.Screen().RowText(1)});
    HeadlessFrontEnd::Delay(milliseconds);
  }
  std::vector<Blink> blinks;
};

struct CursorRun {
  explicit CursorRun(const Build& build = SoftwareRealBuild()) : s(pc, build) {}

  // X 0 .. 631/64 (XPerPixel 1/64 exactly: every cursor X is exact), F(x)
  // 0 .. 10, and the fit F(x) = slope * x.
  void Plot(std::string_view keys, double slope = 1, std::vector<double> a = {},
            bool cursor = true) {
    SetPoints(s.ws, {{0, 0}, {631.0 / 64, 10}});
    SetFit(s.ws, a.empty() ? std::vector<double>{0, slope} : a, a.empty() ? 1 : 1e-30);
    KeyScript script;
    std::string error;
    ParseKeyScript(std::string("NN") + std::string(keys), script, error);
    fe.Append(script);
    WorkScreen(s);
    s.ws.Title = " ";
    s.ws.InterpCursor = cursor;
    PlotGraph(s, true);
  }

  // The centre of the cross shown at a blink: its pixels are those that
  // differ from the picture after the cursor ended (below row 1's text).
  std::optional<std::pair<int, int>> CrossAt(std::size_t blink) const {
    const auto& shown = fe.blinks.at(blink).pixels;
    const auto& after = pc.video.Pixels();
    int w = pc.video.Width(), h = pc.video.Height();
    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (int y = 14; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (shown[i] == after[i]) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    if (maxX < 0) return std::nullopt;
    // Cut at the screen's (or row 1's) edge on one side at most.
    int cx = minX > 0 ? minX + 10 : maxX - 10;
    int cy = minY > 14 ? minY + 6 : maxY - 6;
    return std::pair{cx, cy};
  }

  std::vector<std::pair<int, int>> Positions() const {
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i < fe.blinks.size(); ++i) {
      auto p = CrossAt(i);
      EXPECT_TRUE(p.has_value()) << "blink " << i;
      if (p && (out.empty() || out.back() != *p)) out.push_back(*p);
    }
    return out;
  }

  std::string Readout(std::size_t blink) const { return fe.blinks.at(blink).row1.substr(19, 48); }

  RecordingFrontEnd fe;
  Pc pc{fe};
  Session s;
};

std::string ReadoutOf(const char* x, const char* f) {
  return std::string(" X =  ") + x + "  F(x) =  " + f;
}

TEST(InterpolationCursor, StartsInTheMiddleAndMovesByTheKeys) {
  CursorRun run;
  run.Plot("{Right}{C-Right}q{Space}{Left}{C-Left}MKts{Enter}");
  using P = std::pair<int, int>;
  // x 4.9296875 (the middle), 4.9375, 5.171875, and back; rows 334 -
  // Trunc(31.9 x).
  std::vector<P> want{{319, 177}, {320, 177}, {335, 170}, {334, 170}, {319, 177},
                      {320, 177}, {319, 177}, {334, 170}, {319, 177}};
  EXPECT_EQ(run.Positions(), want);
  EXPECT_EQ(run.Readout(0), ReadoutOf("4.9296875000E+00", "4.9296875000E+00"));
  // After a move X is a whole number of columns from XMin: 315 / 64.
  EXPECT_EQ(run.pc.console.Screen().RowText(1).substr(19, 48),
            ReadoutOf("4.9218750000E+00", "4.9218750000E+00"));
  // The last blink's cross differs from the picture left behind: nothing of
  // it stays. The drawing colour is as it was.
  EXPECT_EQ(run.CrossAt(run.fe.blinks.size() - 1), (std::pair{319, 177}));
  EXPECT_EQ(GetColor(run.pc.video), 15);
}

TEST(InterpolationCursor, AtTheRightSideTheReadoutGoesBeyondXMax) {
  CursorRun run;
  std::string keys;
  for (int i = 0; i < 22; ++i) keys += "{C-Right}";  // 319 + 330: past the side
  run.Plot(keys + "{Right}{Right}Q");
  auto positions = run.Positions();
  ASSERT_FALSE(positions.empty());
  // Held on the right side, on the curve's row for x = 9.875.
  EXPECT_EQ(positions.back(), (std::pair{635, 19}));
  std::size_t last = run.fe.blinks.size() - 1;
  // XMax + XPerPixel after a Right arrow at the side.
  EXPECT_EQ(run.Readout(last), ReadoutOf("9.8750000000E+00", "9.8750000000E+00"));
  // After the 22nd Ctrl+Right: column 649, XMax + 14 XPerPixel; the fitted
  // value lies above YMax and the cross runs along the top side.
  EXPECT_EQ(run.Readout(last - 4), ReadoutOf("1.0078125000E+01", "1.0078125000E+01"));
  EXPECT_EQ(run.CrossAt(last - 4), (std::pair{635, 15}));
}

TEST(InterpolationCursor, AtTheLeftSideTheCrossIsCutAndThePictureKept) {
  CursorRun run;
  run.Plot(
      "{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}"
      "{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}{C-Left}"
      "{C-Left}{C-Left}{C-Left}{C-Left}{Esc}");
  auto positions = run.Positions();
  EXPECT_EQ(positions.back(), (std::pair{4, 334}));
  // Past the left side the readout shows an X below XMin.
  std::size_t last = run.fe.blinks.size() - 1;
  EXPECT_EQ(run.Readout(last).substr(0, 6), " X = -");
  // Below row 1 the picture is the plot's, as without the cursor.
  CursorRun plain;
  plain.Plot("", 1, {}, false);
  EXPECT_TRUE(std::equal(run.pc.video.Pixels().begin() + 14 * 640, run.pc.video.Pixels().end(),
                         plain.pc.video.Pixels().begin() + 14 * 640));
}

TEST(InterpolationCursor, WhichKeysEndIt) {
  struct Case {
    const char* keys;
    bool ends;
  };
  // The cursor reads raw codes: PgDn's second code is that of Q.
  const Case cases[] = {{"{Enter}", true}, {"{Esc}", true},    {"Q", true},     {"{PgDn}", true},
                        {"q", false},      {"{Space}", false}, {"{Up}", false}, {"x", false}};
  for (const Case& c : cases) {
    CursorRun run;
    if (c.ends) {
      EXPECT_NO_THROW(run.Plot(c.keys)) << c.keys;
      EXPECT_TRUE(run.fe.ScriptUsedUp());
    } else {
      // The cursor keeps waiting for a key after the script is used up.
      EXPECT_THROW(run.Plot(c.keys), InputExhausted) << c.keys;
    }
  }
}

TEST(InterpolationCursor, ReadoutInBothBuildsAndBeyondReal) {
  for (const auto& b : testing::kBothBuilds) {
    CursorRun run(b.build());
    run.Plot("{Enter}");
    std::string row = run.pc.console.Screen().RowText(1);
    if (b.build().extended) {
      EXPECT_EQ(row.substr(19, 60), " X =  4.92968750000000E+0000  F(x) =  4.92968750000000E+0000");
    } else {
      EXPECT_EQ(row.substr(19, 48), ReadoutOf("4.9296875000E+00", "4.9296875000E+00"));
      EXPECT_EQ(row.substr(67), std::string(13, ' '));
    }
  }
  // A fitted value beyond the Real range: told, and the cross on the top side.
  CursorRun run;
  run.Plot("{Enter}", 1, {0, 1e38});
  EXPECT_EQ(run.Readout(0), " X =  4.9296875000E+00  F(x) =  Overflow        ");
  EXPECT_EQ(run.CrossAt(0), (std::pair{319, 15}));
}

// Without the heap for the cross, the cursor still reads the fit off.
TEST(InterpolationCursor, WithoutTheCrossPicture) {
  CursorRun run;
  run.s.ws.InterpCursor = false;
  SetPoints(run.s.ws, {{0, 0}, {631.0 / 64, 10}});
  SetFit(run.s.ws, {0, 1});
  KeyScript script;
  std::string error;
  ParseKeyScript("NN{Right}{Enter}", script, error);
  run.fe.Append(script);
  WorkScreen(run.s);
  PlotGraph(run.s, true);
  std::vector<std::uint8_t> before = run.pc.video.Pixels();
  GraphicsState g;
  g.ScreenMaxX = 639;
  g.ScreenMaxY = 349;
  g.MaxColor = 15;
  PlotFrame f = MakePlotFrame(g, run.s.ws, run.s.build);
  InterpolationCursor(run.s, g, f);
  EXPECT_EQ(run.Readout(run.fe.blinks.size() - 1),
            ReadoutOf("4.9375000000E+00", "4.9375000000E+00"));
  for (const auto& blink : run.fe.blinks) {
    EXPECT_TRUE(
        std::equal(blink.pixels.begin() + 14 * 640, blink.pixels.end(), before.begin() + 14 * 640));
  }
}

}  // namespace
}  // namespace kurvato
