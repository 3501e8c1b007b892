// The PC screen as pixels: text cells in the 8x14 font and 16 colours,
// blinking, the cursor's shape, the graphics screen, and the scaling the
// window does.
#include "pc/screen_render.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "front_ends/headless/headless_front_end.h"
#include "pc/cp437_font.h"
#include "pc/pc.h"
#include "pc/pc_colours.h"

namespace kurvato {
namespace {

constexpr std::uint32_t kBlack = 0x000000, kBlue = 0x0000AA, kYellow = 0xFFFF55,
                        kLightGrey = 0xAAAAAA, kWhite = 0xFFFFFF, kRed = 0xAA0000;

std::uint32_t At(const RgbPicture& p, int x, int y) {
  return p.rgb[static_cast<std::size_t>(y) * p.width + x];
}

// The colours a cell's 8x14 pixels must have for character ch.
::testing::AssertionResult CellShows(const RgbPicture& p, CellPos cell, unsigned char ch,
                                     std::uint32_t fg, std::uint32_t bg) {
  const std::uint8_t* glyph = Font8x14().Glyph(ch);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t want = (glyph[y] & (0x80 >> x)) ? fg : bg;
      const std::uint32_t got = At(p, (cell.column - 1) * 8 + x, (cell.row - 1) * 14 + y);
      if (got != want) {
        return ::testing::AssertionFailure()
               << "cell " << cell.column << "," << cell.row << " pixel " << x << "," << y << ": "
               << std::hex << got << " instead of " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class ScreenRenderTest : public ::testing::Test {
 protected:
  ScreenRenderTest() : pc(frontEnd) {}
  HeadlessFrontEnd frontEnd;
  Pc pc;
};

TEST_F(ScreenRenderTest, TextCellsInTheirColours) {
  pc.console.GotoXY(10, 3);
  pc.console.SetTextAttr(0x1E);  // yellow on blue
  pc.console.Write("Ay");
  pc.console.SetTextAttr(0xF4);  // red on light grey, blinking (bit 7), bright bit ignored
  pc.console.GotoXY(80, 24);     // not 80,25: writing there scrolls
  pc.console.Write("\xDB");
  pc.cursorStart = 20;  // no cursor in the way
  pc.cursorEnd = 0;
  struct Case {
    bool blinkOn;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.blinkOn ? "blink on" : "blink off");
    const RgbPicture p = RenderPcScreen(pc, {c.blinkOn, true});
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 350);
    EXPECT_TRUE(CellShows(p, {10, 3}, 'A', kYellow, kBlue));
    EXPECT_TRUE(CellShows(p, {11, 3}, 'y', kYellow, kBlue));
    EXPECT_TRUE(CellShows(p, {1, 1}, ' ', kLightGrey, kBlack));
    EXPECT_TRUE(CellShows(p, {80, 24}, c.blinkOn ? 0xDB : ' ', kRed, kLightGrey));
  }
}

TEST_F(ScreenRenderTest, CursorShapes) {
  pc.console.GotoXY(5, 2);
  pc.console.SetTextAttr(0x0E);
  pc.console.Write("x");  // the cursor now stands on 6,2 whose attribute is 0x07
  pc.console.GotoXY(5, 2);
  struct Case {
    int start, end;
    int firstLine, lastLine;  // drawn scan lines; first > last for none
  };
  const Case cases[] = {
      {0, 19, 0, 13},    // the colour display's shape: the whole cell
      {12, 13, 12, 13},  // an underline
      {0, 6, 0, 6},      // the monochrome shape: the upper half
      {7, 3, 1, 0},      // start after end: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
    pc.cursorStart = c.start;
    pc.cursorEnd = c.end;
    const RgbPicture on = RenderPcScreen(pc, {true, true});
    const RgbPicture off = RenderPcScreen(pc, {true, false});
    const std::uint8_t* glyph = Font8x14().Glyph('x');
    for (int y = 0; y < 14; ++y) {
      const bool cursorLine = y >= c.firstLine && y <= c.lastLine;
      for (int x = 0; x < 8; ++x) {
        const std::uint32_t letter = (glyph[y] & (0x80 >> x)) ? kYellow : kBlack;
        EXPECT_EQ(At(on, 4 * 8 + x, 14 + y), cursorLine ? kYellow : letter) << x << "," << y;
        EXPECT_EQ(At(off, 4 * 8 + x, 14 + y), letter) << x << "," << y;
      }
    }
  }
}

TEST_F(ScreenRenderTest, GraphicsScreenInEachMode) {
  struct Case {
    Adapter adapter;
    int width, height;
    std::uint32_t lit;  // what colour 15 (or the mode's highest) shows
  };
  const Case cases[] = {
      {Adapter::kEga, 640, 350, kWhite},
      {Adapter::kVga, 640, 480, kWhite},
      {Adapter::kCga, 640, 200, kWhite},
      {Adapter::kMono, 720, 348, kWhite},
  };
  for (const Case& c : cases) {
    pc.video.EnterGraphics(*GraphicsModeOf(c.adapter));
    pc.video.SetPixel(c.width - 1, c.height - 1, 15);
    pc.video.SetPixel(3, 0, 1);
    const RgbPicture p = RenderPcScreen(pc);
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.height, c.height);
    EXPECT_EQ(At(p, c.width - 1, c.height - 1), c.lit);
    EXPECT_EQ(At(p, 3, 0), pc.video.MaxColor() == 1 ? kWhite : kBlue);
    EXPECT_EQ(At(p, 0, 0), kBlack);
    EXPECT_EQ(FramebufferPalette(pc.video)[1], pc.video.MaxColor() == 1 ? kWhite : kBlue);
  }
  pc.video.LeaveGraphics();
  EXPECT_EQ(RenderPcScreen(pc).height, 350) << "back in a text mode";
}

TEST(ScalePictureTest, WholeFactorsAndTheMonitorShape) {
  RgbPicture p{640, 350, std::vector<std::uint32_t>(640 * 350, kBlack)};
  for (int x = 0; x < 640; ++x) p.rgb[349 * 640 + x] = kRed;  // the bottom line
  p.rgb[0] = kWhite;
  p.rgb[174 * 640 + 320] = kYellow;
  struct Case {
    int scale;
    bool aspect;
    int width, height;
  };
  const Case cases[] = {{1, false, 640, 350},
                        {2, false, 1280, 700},
                        {3, false, 1920, 1050},
                        {1, true, 640, 480},
                        {2, true, 1280, 960}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale << (c.aspect ? " 4:3" : ""));
    const RgbPicture s = ScalePicture(p, c.scale, c.aspect);
    ASSERT_EQ(s.width, c.width);
    ASSERT_EQ(s.height, c.height);
    // Every shown pixel is its source pixel, nearest by row and column.
    std::size_t wrong = 0;
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        wrong += At(s, x, y) != At(p, x / c.scale, y * 350 / s.height);
      }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(At(s, c.scale - 1, 0), kWhite);
    EXPECT_EQ(At(s, s.width - 1, s.height - 1), kRed) << "the last line is kept";
  }
}

TEST(ScreenBlinkTest, PhasesFollowTheAdapterFrames) {
  struct Case {
    long long ms;
    bool characters, cursor;
  };
  // 16 frames of 1/60 s are 267 ms; 8 frames 133 ms.
  const Case cases[] = {{0, true, true},    {130, true, true},  {140, true, false},
                        {260, true, false}, {270, false, true}, {410, false, false},
                        {540, true, true}};
  for (const Case& c : cases) {
    const BlinkPhase p = BlinkPhaseAt(c.ms);
    EXPECT_EQ(p.characters, c.characters) << c.ms;
    EXPECT_EQ(p.cursor, c.cursor) << c.ms;
  }
  for (long long ms : {0LL, 100LL, 133LL, 134LL, 1000LL}) {
    const int wait = MillisecondsToBlinkChange(ms);
    EXPECT_GT(wait, 0) << ms;
    EXPECT_LE(wait, 134) << ms;
    EXPECT_NE(BlinkPhaseAt(ms + wait).cursor, BlinkPhaseAt(ms).cursor) << ms;
  }
}

}  // namespace
}  // namespace kurvato
