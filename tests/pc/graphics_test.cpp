// The graphics operations on the framebuffer, and console text drawn there.
#include "pc/graphics.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "pc/pc_colours.h"
#include "support/random_drawing.h"

namespace kurvato {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet Lit(const Video& v) {
  PixelSet s;
  for (int y = 0; y < v.Height(); ++y) {
    for (int x = 0; x < v.Width(); ++x) {
      if (v.Pixel(x, y) != 0) s.insert({x, y});
    }
  }
  return s;
}

using testing::StartedVideo;

TEST(Graphics, DetectionPicksTheAdaptersMode) {
  struct Case {
    Adapter adapter;
    std::int16_t driver, mode;
    int maxX, maxY, maxColor;
  };
  const Case cases[] = {{Adapter::kEga, 3, 1, 639, 349, 15},
                        {Adapter::kVga, 9, 2, 639, 479, 15},
                        {Adapter::kCga, 1, 4, 639, 199, 1},
                        {Adapter::kMono, 7, 0, 719, 347, 1}};
  for (const Case& c : cases) {
    Video v;
    v.adapter = c.adapter;
    std::int16_t driver = kDetect, mode = -1;
    InitGraph(v, driver, mode, "");
    EXPECT_EQ(GraphResult(v), kGrOk);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(GetMaxX(v), c.maxX);
    EXPECT_EQ(GetMaxY(v), c.maxY);
    EXPECT_EQ(GetMaxColor(v), c.maxColor);
    EXPECT_EQ(GetColor(v), c.maxColor);
    EXPECT_TRUE(v.InGraphicsMode());
    EXPECT_TRUE(Lit(v).empty());
  }
}

TEST(Graphics, StartUpFailures) {
  Video none;
  none.adapter = Adapter::kNone;
  std::int16_t driver = kDetect, mode = 0;
  InitGraph(none, driver, mode, "");
  EXPECT_EQ(driver, kGrNotDetected);
  EXPECT_EQ(GraphResult(none), kGrNotDetected);
  EXPECT_EQ(GraphResult(none), kGrOk);  // read once, then cleared
  EXPECT_FALSE(none.InGraphicsMode());
  EXPECT_EQ(GraphErrorMsg(none, kGrNotDetected), "Graphics hardware not detected");

  Video noDriver;
  noDriver.driverFilePresent = false;
  driver = kDetect;
  InitGraph(noDriver, driver, mode, "");
  EXPECT_EQ(GraphResult(noDriver), kGrFileNotFound);
  EXPECT_FALSE(noDriver.InGraphicsMode());
  EXPECT_EQ(GraphErrorMsg(noDriver, kGrFileNotFound), "Device driver file not found (EGA.BGI)");
  noDriver.adapter = Adapter::kCga;
  EXPECT_EQ(GraphErrorMsg(noDriver, kGrFileNotFound), "Device driver file not found (CGA.BGI)");
}

TEST(Graphics, BresenhamLines) {
  struct Case {
    int x1, y1, x2, y2;
    PixelSet pixels;
  };
  const Case cases[] = {
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {3, 3, 3, 3, {{3, 3}}},
      {0, 4, 4, 0, {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      Video v = StartedVideo(Adapter::kEga);
      if (reversed) {
        Line(v, c.x2, c.y2, c.x1, c.y1);
      } else {
        Line(v, c.x1, c.y1, c.x2, c.y2);
      }
      EXPECT_EQ(Lit(v), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
  }
  // The cursor's diagonal: 21 pixels, one per column, ends included.
  Video v = StartedVideo(Adapter::kEga);
  Line(v, 309, 180, 329, 168);
  PixelSet d = Lit(v);
  EXPECT_EQ(d.size(), 21u);
  EXPECT_TRUE(d.count({309, 180}) && d.count({329, 168}) && d.count({319, 174}));
}

TEST(Graphics, ThickLinesAreThreePixelsAcross) {
  Video v = StartedVideo(Adapter::kEga);
  SetLineStyle(v, kSolidLine, 0, kThickWidth);
  SetColor(v, 9);
  Line(v, 10, 20, 30, 20);
  Line(v, 100, 50, 100, 60);
  PixelSet want;
  for (int x = 10; x <= 30; ++x) {
    for (int y = 19; y <= 21; ++y) want.insert({x, y});
  }
  for (int y = 50; y <= 60; ++y) {
    for (int x = 99; x <= 101; ++x) want.insert({x, y});
  }
  EXPECT_EQ(Lit(v), want);
  EXPECT_EQ(v.Pixel(20, 19), 9);
  SetLineStyle(v, 1, 0, kNormWidth);  // dotted: not drawn here
  EXPECT_EQ(GraphResult(v), kGrError);
}

TEST(Graphics, ViewportAndClipping) {
  Video v = StartedVideo(Adapter::kEga);
  SetViewPort(v, 100, 50, 199, 149, true);
  PutPixel(v, 0, 0, 14);     // the viewport's corner
  PutPixel(v, 100, 10, 14);  // beyond its right side
  Line(v, -5000, 20, 5000, 20);
  PixelSet want{{100, 50}};
  for (int x = 100; x <= 199; ++x) want.insert({x, 70});
  EXPECT_EQ(Lit(v), want);
  EXPECT_EQ(v.Pixel(100, 50), 14);
  // Without clipping only the screen's edge cuts.
  SetViewPort(v, 600, 0, 639, 349, false);
  Line(v, 0, 5, 100, 5);
  EXPECT_EQ(v.Pixel(639, 5), 15);
  EXPECT_EQ(v.Pixel(599, 5), 0);
  // A viewport off the screen is refused.
  SetViewPort(v, 0, 0, 640, 100, true);
  EXPECT_EQ(GraphResult(v), kGrError);
  EXPECT_EQ(v.drawing.viewLeft, 600);
}

TEST(Graphics, RectangleAndColours) {
  Video ega = StartedVideo(Adapter::kEga);
  SetColor(ega, 12);
  Rectangle(ega, 1, 1, 3, 2);
  EXPECT_EQ(Lit(ega), (PixelSet{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(ega.Pixel(2, 2), 12);
  // Two colours: any colour number above 1 draws as 1.
  Video cga = StartedVideo(Adapter::kCga);
  PutPixel(cga, 5, 5, 12);
  EXPECT_EQ(cga.Pixel(5, 5), 1);
  EXPECT_EQ(FramebufferRgb(cga)[5 * 640 + 5], 0xFFFFFFu);
  EXPECT_EQ(FramebufferRgb(ega)[1 * 640 + 1], 0xFF5555u);
  EXPECT_EQ(PcColourRgb(9), 0x5555FFu);
  EXPECT_EQ(PcColourRgb(6), 0xAA5500u);
}

TEST(Graphics, PicturesPutBackWithXor) {
  Video v = StartedVideo(Adapter::kEga);
  std::uint16_t size = ImageSize(10, 10, 30, 22);
  EXPECT_EQ(size, 4 + 21 * 13);
  EXPECT_EQ(ImageSize(0, 0, 639, 349), 0);  // beyond 64K bytes
  Line(v, 10, 22, 30, 10);
  std::vector<std::uint8_t> cross(size);
  GetImage(v, 10, 10, 30, 22, cross.data());
  PutImage(v, 10, 10, cross.data(), PutOp::kXor);
  EXPECT_TRUE(Lit(v).empty());

  // Over a picture, twice: the pixels beneath come back.
  SetColor(v, 3);
  Rectangle(v, 0, 0, 639, 349);
  Line(v, 0, 5, 50, 5);
  std::vector<std::uint8_t> before = v.Pixels();
  for (auto [x, y] : {std::pair{-6, -4}, {630, 340}, {100, 100}, {-30000, 5}}) {
    PutImage(v, x, y, cross.data(), PutOp::kXor);
    if (x == -6) {
      EXPECT_NE(v.Pixels(), before);  // cut at the edge, but shown
    }
    PutImage(v, x, y, cross.data(), PutOp::kXor);
    EXPECT_EQ(v.Pixels(), before) << x << "," << y;
  }
}

// Console text: the glyph in the foreground colour, the rest of the cell in
// the background colour.
TEST(Graphics, TextCells) {
  struct Case {
    Adapter adapter;
    std::uint8_t attr;
    int fg, bg;
  };
  const Case cases[] = {
      {Adapter::kEga, 0x0E, 14, 0}, {Adapter::kEga, 0x1F, 15, 1}, {Adapter::kVga, 0x0C, 12, 0},
      {Adapter::kCga, 0x0E, 1, 0},  {Adapter::kCga, 0x1F, 0, 1},  {Adapter::kCga, 0x70, 0, 1},
      {Adapter::kCga, 0x00, 0, 0},  {Adapter::kMono, 0x07, 1, 0},
  };
  for (const Case& c : cases) {
    Video v = StartedVideo(c.adapter);
    const GraphicsModeSpec& m = *v.Mode();
    v.DrawTextCell({3, 2}, 'A', c.attr);
    const std::uint8_t* glyph = m.font->Glyph('A');
    int x0 = 2 * m.cellWidth, y0 = m.cellHeight;
    int wrong = 0;
    for (int y = 0; y < m.cellHeight; ++y) {
      for (int x = 0; x < m.cellWidth; ++x) {
        bool on = x < 8 && (glyph[y] & (0x80 >> x));
        wrong += v.Pixel(x0 + x, y0 + y) != (on ? c.fg : c.bg);
      }
    }
    EXPECT_EQ(wrong, 0) << static_cast<int>(c.adapter) << " " << int{c.attr};
    EXPECT_EQ(v.Pixel(x0 - 1, y0), 0);
  }
  // Cell sizes: 8x14 on EGA, 8x16 on VGA, 8x8 on CGA, 9x14 on the mono adapter.
  EXPECT_EQ(StartedVideo(Adapter::kEga).Mode()->cellHeight, 14);
  EXPECT_EQ(StartedVideo(Adapter::kVga).Mode()->cellHeight, 16);
  EXPECT_EQ(StartedVideo(Adapter::kCga).Mode()->cellHeight, 8);
  EXPECT_EQ(StartedVideo(Adapter::kMono).Mode()->cellWidth, 9);
}

TEST(Graphics, TextCellsFillAndScroll) {
  Video v = StartedVideo(Adapter::kEga);
  v.DrawTextCell({1, 2}, 'X', 0x0F);
  v.DrawTextCell({1, 3}, 'Y', 0x0F);
  std::vector<std::uint8_t> row3(v.Pixels().begin() + 28 * 640, v.Pixels().begin() + 42 * 640);
  v.ScrollTextUp({1, 2}, {80, 3}, 0x10);
  std::vector<std::uint8_t> row2(v.Pixels().begin() + 14 * 640, v.Pixels().begin() + 28 * 640);
  EXPECT_EQ(row2, row3);         // Y moved up
  EXPECT_EQ(v.Pixel(0, 28), 1);  // the new bottom row in the background colour
  EXPECT_EQ(v.Pixel(639, 41), 1);
  v.FillTextCells({1, 1}, {80, 25}, 0x00);
  EXPECT_TRUE(Lit(v).empty());
  // Text reaches the framebuffer only in a graphics mode.
  v.LeaveGraphics();
  v.DrawTextCell({1, 1}, 'X', 0x0F);
  EXPECT_TRUE(Lit(v).empty());
  EXPECT_TRUE(v.HasPicture());
}

}  // namespace
}  // namespace kurvato
