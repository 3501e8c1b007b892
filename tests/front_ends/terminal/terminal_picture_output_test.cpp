// The decisions behind the graphics screen in a terminal: which way of
// showing it, where the picture goes and how big, and when a new one is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "front_ends/terminal/picture_output.h"
#include "front_ends/terminal/picture_updates.h"
#include "pc/graphics.h"
#include "pc/video.h"

namespace kurvato {
namespace {

using P = PictureProtocol;

TerminalReplies Replies(bool kitty, bool sixel) {
  TerminalReplies r;
  r.kittyGraphics = kitty;
  r.sixel = sixel;
  r.answeredDeviceAttributes = true;
  return r;
}

TEST(PictureOutputTest, WhichWayThePlotIsShown) {
  struct Case {
    const char* what;
    std::optional<P> forced;
    TerminalEnvironment env;
    const char* term;
    TerminalReplies replies;
    bool ask;
    P want;
  };
  const TerminalEnvironment plain{}, tmux{true, false}, screen{false, true};
  const Case cases[] = {
      {"kitty answers", std::nullopt, plain, "xterm-kitty", Replies(true, false), true, P::kKitty},
      {"kitty before sixel", std::nullopt, plain, "xterm", Replies(true, true), true, P::kKitty},
      {"sixel in the attributes", std::nullopt, plain, "xterm", Replies(false, true), true,
       P::kSixel},
      {"neither", std::nullopt, plain, "xterm-256color", Replies(false, false), true, P::kBlocks},
      {"no answer at all", std::nullopt, plain, "xterm", TerminalReplies{}, true, P::kBlocks},
      {"tmux swallows pictures", std::nullopt, tmux, "tmux-256color", TerminalReplies{}, false,
       P::kBlocks},
      {"so does screen", std::nullopt, screen, "screen", TerminalReplies{}, false, P::kBlocks},
      {"the Linux console", std::nullopt, plain, "linux", TerminalReplies{}, false, P::kBlocks},
      {"--graphics sixel", P::kSixel, plain, "xterm", TerminalReplies{}, false, P::kSixel},
      {"--graphics kitty inside tmux", P::kKitty, tmux, "tmux", TerminalReplies{}, false,
       P::kKitty},
      {"--graphics blocks on kitty", P::kBlocks, plain, "xterm-kitty", Replies(true, false), false,
       P::kBlocks},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorthAsking(c.forced, c.env, c.term), c.ask) << c.what;
    EXPECT_EQ(ProtocolFor(c.forced, c.env, c.replies), c.want) << c.what;
  }
}

TEST(PictureOutputTest, CellSizeFromTheWindowThenTheRepliesThenAssumed) {
  struct Case {
    const char* what;
    WindowSize window;
    TerminalReplies replies;
    PixelSize want;
  };
  TerminalReplies cellReply;
  cellReply.cellWidth = 10;
  cellReply.cellHeight = 20;
  TerminalReplies areaReply;
  areaReply.textAreaWidth = 880;
  areaReply.textAreaHeight = 425;
  TerminalReplies nonsense;
  nonsense.cellWidth = 1000;
  nonsense.cellHeight = 1;
  const Case cases[] = {
      {"the window's pixels", {80, 25, 720, 450}, cellReply, {9, 18}},
      {"a partly filled cell counts whole cells only", {80, 25, 727, 459}, {}, {9, 18}},
      {"no pixels from the kernel: the cell reply", {80, 25, 0, 0}, cellReply, {10, 20}},
      {"the text area reply", {80, 25, 0, 0}, areaReply, {11, 17}},
      {"nobody tells", {80, 25, 0, 0}, {}, {8, 16}},
      {"implausible pixels: the reply", {80, 25, 80, 25}, cellReply, {10, 20}},
      {"implausible everything", {80, 25, 80000, 25}, nonsense, {8, 16}},
  };
  for (const Case& c : cases) {
    const PixelSize got = CellSizeFor(c.window, c.replies);
    EXPECT_EQ(got.width, c.want.width) << c.what;
    EXPECT_EQ(got.height, c.want.height) << c.what;
  }
}

TEST(PictureOutputTest, ThePictureCoversTheCellsAboveTheLastRow) {
  struct Case {
    const char* what;
    PixelSize cell;
    int terminalRows;
    bool aspect43;
    PictureGeometry want;
  };
  const Case cases[] = {
      {"25 rows: 24 above the last", {9, 18}, 25, false, {80, 24, {720, 432}}},
      {"more rows: all 25", {9, 18}, 40, false, {80, 25, {720, 450}}},
      {"25 rows of 17: whole sixel bands", {8, 17}, 30, false, {80, 25, {640, 420}}},
      {"the assumed cell", {8, 16}, 25, false, {80, 24, {640, 384}}},
      {"4:3 from the left", {9, 18}, 25, true, {64, 24, {576, 432}}},
      {"4:3 in tall cells: as wide as the columns allow", {6, 20}, 30, true, {80, 25, {480, 498}}},
      {"an unknown cell is taken as 8x16", {0, 0}, 25, false, {80, 24, {640, 384}}},
  };
  for (const Case& c : cases) {
    const PictureGeometry got = PictureGeometryFor(c.cell, c.terminalRows, c.aspect43);
    EXPECT_EQ(got.columns, c.want.columns) << c.what;
    EXPECT_EQ(got.rows, c.want.rows) << c.what;
    EXPECT_EQ(got.pixels.width, c.want.pixels.width) << c.what;
    EXPECT_EQ(got.pixels.height, c.want.pixels.height) << c.what;
    EXPECT_EQ(got.pixels.height % 6, 0) << c.what;
  }
}

TEST(PictureOutputTest, PictureBytesForEachWay) {
  Video video;
  const PictureGeometry g{64, 24, {576, 432}};
  EXPECT_EQ(PictureImage(video, P::kKitty, g), "") << "no graphics mode was ever on";
  video.EnterGraphics(*GraphicsModeOf(Adapter::kEga));
  const std::string kitty = PictureImage(video, P::kKitty, g);
  EXPECT_EQ(kitty.rfind("\x1b_Ga=T,f=24,o=z,s=640,v=350,", 0), 0u);
  EXPECT_NE(kitty.find(",c=64,r=24,"), std::string::npos);
  const std::string sixel = PictureImage(video, P::kSixel, g);
  EXPECT_EQ(sixel.rfind("\x1bP0;1;0q\"1;1;576;432#", 0), 0u);
  EXPECT_EQ(PictureImage(video, P::kBlocks, g), "");
}

TEST(PictureOutputTest, BrailleCellsInTheTerminalsColours) {
  struct Case {
    const char* what;
    BlockCell cell;
    ColourDepth depth;
    CellLook want;
  };
  const Case cases[] = {
      {"yellow dots", {U'\u28FF', 14, 0}, ColourDepth::kSixteen, {U'\u28FF', 11, 0}},
      {"blue is the terminal's 4", {U'x', 1, 4}, ColourDepth::kSixteen, {U'x', 4, 1}},
      {"a bright background under a cross", {U'A', 0, 9}, ColourDepth::kSixteen, {U'A', 0, 12}},
      {"eight colours: bright by bold",
       {U'\u2801', 15, 0},
       ColourDepth::kEight,
       {U'\u2801', 7, 0, true}},
      {"mono: lit dots", {U'\u2801', 10, 0}, ColourDepth::kMono, {U'\u2801', -1, -1, true}},
      {"mono: a glyph in its background's colour is not seen",
       {U'A', 3, 3},
       ColourDepth::kMono,
       {U' ', -1, -1, false, false, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(BlockLook(c.cell, c.depth), c.want) << c.what;
}

// A small timeline for the update rules: each step shows one of a few
// screens at a moment and expects what should happen.
enum class Screen { kPlot, kCross, kReadout, kVga };

void Show(Video& video, TextScreen& text, Screen s) {
  if (s == Screen::kVga) {
    video.EnterGraphics(*GraphicsModeOf(Adapter::kVga));
    return;
  }
  video.EnterGraphics(*GraphicsModeOf(Adapter::kEga));
  text.Fill(Cell{' ', 0});
  if (s == Screen::kCross) video.SetPixel(320, 175, 15);
  // The same pixels as the plot: only the cell records that text is there.
  if (s == Screen::kReadout) text.At({1, 1}) = Cell{' ', 0x0E};
}

struct Step {
  PictureUpdates::Moment moment;
  int at;  // milliseconds
  Screen screen;
  PictureUpdates::Step want;
  bool forgetFirst = false;
};

TEST(PictureUpdatesTest, SentWhenChangedAndNotTooOften) {
  using M = PictureUpdates::Moment;
  using S = PictureUpdates::Step;
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"a new screen, then the same again",
       {{M::kWait, 0, Screen::kPlot, S::kSend}, {M::kWait, 500, Screen::kPlot, S::kNone}}},
      {"a change soon after: later, then at the chance",
       {{M::kWait, 0, Screen::kPlot, S::kSend},
        {M::kWait, 10, Screen::kCross, S::kLater},
        {M::kWait, 29, Screen::kCross, S::kLater},
        {M::kWait, 30, Screen::kCross, S::kSend}}},
      {"the blinking cross: the polls' screens without it are never sent",
       {{M::kWait, 0, Screen::kPlot, S::kSend},
        {M::kWait, 40, Screen::kCross, S::kSend},
        {M::kPoll, 50, Screen::kPlot, S::kNone},
        {M::kWait, 50, Screen::kCross, S::kNone},
        {M::kPoll, 90, Screen::kPlot, S::kNone},
        {M::kWait, 90, Screen::kCross, S::kNone},
        {M::kPoll, 180, Screen::kPlot, S::kNone}}},
      {"polls alone show the screen once no wait came for a while",
       {{M::kWait, 0, Screen::kPlot, S::kSend},
        {M::kPoll, 50, Screen::kCross, S::kNone},
        {M::kPoll, 100, Screen::kCross, S::kSend},
        {M::kPoll, 110, Screen::kPlot, S::kLater}}},
      {"polls before any wait",
       {{M::kPoll, 0, Screen::kPlot, S::kSend}, {M::kPoll, 40, Screen::kCross, S::kSend}}},
      {"text cells count, not only pixels",
       {{M::kWait, 0, Screen::kPlot, S::kSend}, {M::kWait, 40, Screen::kReadout, S::kSend}}},
      {"another screen size",
       {{M::kWait, 0, Screen::kPlot, S::kSend}, {M::kWait, 40, Screen::kVga, S::kSend}}},
      {"forgotten: sent again",
       {{M::kWait, 0, Screen::kPlot, S::kSend}, {M::kWait, 40, Screen::kPlot, S::kSend, true}}},
  };
  for (const Case& c : cases) {
    PictureUpdates updates;
    Video video;
    TextScreen text;
    const PictureUpdates::TimePoint start = PictureUpdates::TimePoint{} + std::chrono::hours(1);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      Show(video, text, step.screen);
      if (step.forgetFirst) updates.Forget();
      const auto now = start + std::chrono::milliseconds(step.at);
      const S got = updates.Consider(step.moment, now, video, text);
      EXPECT_EQ(static_cast<int>(got), static_cast<int>(step.want)) << c.what << ", step " << i;
      if (got == S::kSend) updates.Sent(now);
    }
  }
}

TEST(PictureUpdatesTest, TheIntervalCountsFromTheEndOfTheLastPicture) {
  PictureUpdates updates;
  Video video;
  TextScreen text;
  const PictureUpdates::TimePoint start = PictureUpdates::TimePoint{} + std::chrono::hours(1);
  Show(video, text, Screen::kPlot);
  ASSERT_EQ(updates.Consider(PictureUpdates::Moment::kWait, start, video, text),
            PictureUpdates::Step::kSend);
  // A slow terminal took 100 ms to take it.
  updates.Sent(start + std::chrono::milliseconds(100));
  EXPECT_EQ(updates.NextChance(), start + std::chrono::milliseconds(130));
  Show(video, text, Screen::kCross);
  EXPECT_EQ(updates.Consider(PictureUpdates::Moment::kWait, start + std::chrono::milliseconds(120),
                             video, text),
            PictureUpdates::Step::kLater);
}

}  // namespace
}  // namespace kurvato
