// The window front end on SDL's dummy video driver: what the window holds
// after presenting a known screen, and keys given to it as events.
#ifdef KURVATO_HAVE_WINDOW

#include "platform/window/window_front_end.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437_font.h"
#include "platform/pc.h"

namespace kurvato {
namespace {

class WindowFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    WindowSettings settings;
    settings.scale = 2;
    window_ = WindowFrontEnd::Open(settings, error);
    ASSERT_TRUE(window_) << error;
    pc_ = std::make_unique<Pc>(*window_);
  }
  void TearDown() override {
    pc_.reset();
    if (window_) window_->Close();
  }

  // All codes the keyboard holds.
  std::vector<int> Codes() {
    // This also empties the keyboard, so the next call returns only what came since.
    std::vector<int> codes;
    while (pc_->keyboard.HasCode()) codes.push_back(pc_->keyboard.PopCode());
    return codes;
  }

  // Declared before pc_, since members are destroyed in reverse order and the Pc must go before
  // its window.
  std::unique_ptr<WindowFrontEnd> window_;
  std::unique_ptr<Pc> pc_;
};

// Column 3, row 2 count from one, so the letter's 8x14 cell starts at pixel (16, 14), or (32, 28)
// at scale 2. Attribute 0x1E is yellow on blue.
TEST_F(WindowFrontEndTest, ShowsTheTextScreenScaled) {
  pc_->console.GotoXY(3, 2);
  pc_->console.SetTextAttr(0x1E);
  pc_->console.Write("K");
  pc_->cursorStart = 20;  // hidden, so that only the letter shows
  window_->Present(*pc_, {});
  const RgbPicture shown = window_->Shown();
  ASSERT_EQ(shown.width, 1280);
  ASSERT_EQ(shown.height, 700);
  const std::uint8_t* glyph = Font8x14().Glyph('K');
  std::size_t wrong = 0;
  for (int y = 0; y < 28; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Halving undoes the scale, and the top bit is the leftmost dot: y = 5, x = 7 tests bit 0x10
      // of glyph row 2.
      const bool ink = glyph[y / 2] & (0x80 >> (x / 2));
      const std::uint32_t got = shown.rgb[static_cast<std::size_t>(28 + y) * 1280 + 32 + x];
      wrong += got != (ink ? 0xFFFF55u : 0x0000AAu);
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(shown.rgb[0], 0x000000u);
}

// At scale 2 the pixel (639, 349) covers columns 1278 and 1279 of rows 698 and 699; (1277, 697)
// already belongs to its neighbour. The 200 rows of the CGA mode then make the window 400 high.
TEST_F(WindowFrontEndTest, ShowsTheGraphicsScreenAndFitsOtherModes) {
  pc_->video.EnterGraphics(*GraphicsModeOf(Adapter::kEga));
  pc_->video.SetPixel(639, 349, 12);
  window_->Present(*pc_, {});
  RgbPicture shown = window_->Shown();
  ASSERT_EQ(shown.width, 1280);
  ASSERT_EQ(shown.height, 700);
  EXPECT_EQ(shown.rgb[699 * 1280 + 1279], 0xFF5555u);
  EXPECT_EQ(shown.rgb[698 * 1280 + 1278], 0xFF5555u);
  EXPECT_EQ(shown.rgb[697 * 1280 + 1277], 0x000000u);

  pc_->video.EnterGraphics(*GraphicsModeOf(Adapter::kCga));
  pc_->video.SetPixel(0, 199, 1);
  window_->Present(*pc_, {});
  shown = window_->Shown();
  ASSERT_EQ(shown.height, 400) << "the window follows the mode's size";
  EXPECT_EQ(shown.rgb[399 * 1280], 0xFFFFFFu);
}

// Keys without a character give two codes, 0 and then the scan code; Ctrl with a letter gives its
// place in the alphabet, 26 for Z. None of them, Ctrl+Z included, may leave a break pending.
TEST_F(WindowFrontEndTest, KeysBecomePcKeys) {
  struct Case {
    const char* name;
    bool ctrl;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"Up", false, {0, 72}},     {"Down", false, {0, 80}},
      {"Left", false, {0, 75}},   {"Right", false, {0, 77}},
      {"Left", true, {0, 115}},   {"Right", true, {0, 116}},
      {"PageUp", false, {0, 73}}, {"PageDown", false, {0, 81}},
      {"Home", false, {0, 71}},   {"End", false, {0, 79}},
      {"Insert", false, {0, 82}}, {"Delete", false, {0, 83}},
      {"F1", false, {0, 59}},     {"F10", false, {0, 68}},
      {"Return", false, {13}},    {"Keypad Enter", false, {13}},
      {"Escape", false, {27}},    {"Backspace", false, {8}},
      {"Tab", false, {9}},        {"Z", true, {26}},
      {"A", false, {}},  // a letter comes as text, not as a key
  };
  for (const Case& c : cases) {
    window_->InjectKey(c.name, c.ctrl);
    window_->PollKeys(*pc_);
    EXPECT_EQ(Codes(), c.codes) << (c.ctrl ? "Ctrl+" : "") << c.name;
  }
  EXPECT_FALSE(pc_->keyboard.BreakPending());
}

// The UTF-8 text becomes one code for each character that code page 437 has: é is 130, ½ is 171, ░
// is 176. One wait must bring in both injected texts, in order.
TEST_F(WindowFrontEndTest, TextInCodePage437) {
  window_->InjectText("a Z");
  window_->InjectText("\xC3\xA9\xC2\xBD\xE2\x82\xAC\xE2\x96\x91");  // é ½ € ░
  window_->WaitForKey(*pc_);
  EXPECT_EQ(Codes(), (std::vector<int>{'a', ' ', 'Z', 130, 171, 176}))
      << "the euro sign has no code";
}

// Ctrl+C and the first close both arrive as a break, the close even during a Delay. TakeBreak
// clears it, so the second check can only see the close.
TEST_F(WindowFrontEndTest, BreakAndClose) {
  window_->InjectKey("C", true);
  window_->WaitForKey(*pc_);  // returns: a break is pending
  EXPECT_TRUE(pc_->keyboard.TakeBreak());
  window_->InjectClose();
  window_->Delay(*pc_, 1);
  EXPECT_TRUE(pc_->keyboard.TakeBreak());
  // A program still waiting after a second close gets no more keys.
  window_->InjectClose();
  EXPECT_THROW(window_->WaitForKey(*pc_), InputExhausted);
}

}  // namespace
}  // namespace kurvato

#endif  // KURVATO_HAVE_WINDOW
