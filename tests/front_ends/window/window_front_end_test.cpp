// The window front end on SDL's dummy video driver: what the window holds
// after presenting a known screen, at the size it opened at and at sizes the
// user gives it, keys given to it as events, and the bell.
#ifdef KURVATO_HAVE_WINDOW

#include "front_ends/window/window_front_end.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "front_ends/window/sdl_library.h"
#include "pc/cp437_font.h"
#include "pc/pc.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

class WindowFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!Sdl(why)) GTEST_SKIP() << "SDL2 cannot be loaded: " << why;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowSettings settings;
    settings.scale = 2;
    Reopen(settings);
  }
  void TearDown() override {
    pc_.reset();
    if (window_) window_->Close();
  }

  void Reopen(const WindowSettings& settings) {
    pc_.reset();
    if (window_) window_->Close();
    std::string error;
    window_ = WindowFrontEnd::Open(settings, error);
    ASSERT_TRUE(window_) << error;
    pc_ = std::make_unique<Pc>(*window_);
  }

  // All codes the keyboard holds.
  std::vector<int> Codes() {
    std::vector<int> codes;
    while (pc_->keyboard.HasCode()) codes.push_back(pc_->keyboard.PopCode());
    return codes;
  }

  std::unique_ptr<WindowFrontEnd> window_;
  std::unique_ptr<Pc> pc_;
};

std::uint32_t At(const RgbPicture& p, int x, int y) {
  return p.rgb[static_cast<std::size_t>(y) * p.width + x];
}

// Whether the size x size block at (x, y) is all of one colour.
bool BlockIs(const RgbPicture& p, int x, int y, int size, std::uint32_t colour) {
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      if (At(p, x + dx, y + dy) != colour) return false;
    }
  }
  return true;
}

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
      const bool ink = glyph[y / 2] & (0x80 >> (x / 2));
      const std::uint32_t got = shown.rgb[static_cast<std::size_t>(28 + y) * 1280 + 32 + x];
      wrong += got != (ink ? 0xFFFF55u : 0x0000AAu);
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(shown.rgb[0], 0x000000u);
}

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
    window_->PollKeys();
    EXPECT_EQ(Codes(), c.codes) << (c.ctrl ? "Ctrl+" : "") << c.name;
  }
  EXPECT_FALSE(pc_->keyboard.BreakPending());
}

TEST_F(WindowFrontEndTest, TextInCodePage437) {
  window_->InjectText("a Z");
  window_->InjectText("\xC3\xA9\xC2\xBD\xE2\x82\xAC\xE2\x96\x91");  // é ½ € ░
  window_->WaitForKey();
  EXPECT_EQ(Codes(), (std::vector<int>{'a', ' ', 'Z', 130, 171, 176}))
      << "the euro sign has no code";
}

TEST_F(WindowFrontEndTest, BreakAndClose) {
  window_->InjectKey("C", true);
  window_->WaitForKey();  // returns: a break is pending
  EXPECT_TRUE(pc_->keyboard.TakeBreak());
  window_->InjectClose();
  window_->Delay(1);
  EXPECT_TRUE(pc_->keyboard.TakeBreak());
  // A program still waiting after a second close gets no more keys.
  window_->InjectClose();
  EXPECT_THROW(window_->WaitForKey(), InputExhausted);
}

TEST_F(WindowFrontEndTest, ResizedItShowsTheLargestWholeScaleCentred) {
  pc_->video.EnterGraphics(*GraphicsModeOf(Adapter::kEga));
  pc_->video.SetPixel(0, 0, 12);
  pc_->video.SetPixel(639, 349, 12);
  window_->Present(*pc_, {});
  window_->InjectResize(1920, 1080);  // maximised on a full-HD desktop
  window_->PollKeys();
  window_->Present(*pc_, {});
  RgbPicture shown = window_->Shown();
  ASSERT_EQ(shown.width, 1920);
  ASSERT_EQ(shown.height, 1080);
  EXPECT_EQ(window_->Scale(), 3);
  // 1920x1050 with 15 black rows above and below.
  EXPECT_TRUE(BlockIs(shown, 0, 15, 3, 0xFF5555u));
  EXPECT_TRUE(BlockIs(shown, 1917, 1062, 3, 0xFF5555u));
  EXPECT_EQ(At(shown, 0, 14), 0x000000u);
  EXPECT_EQ(At(shown, 3, 15), 0x000000u);
  EXPECT_EQ(At(shown, 1919, 1065), 0x000000u);

  // Another mode keeps the user's size; the old picture's rows are cleared.
  pc_->video.EnterGraphics(*GraphicsModeOf(Adapter::kCga));
  pc_->video.SetPixel(0, 199, 1);
  window_->Present(*pc_, {});
  shown = window_->Shown();
  ASSERT_EQ(shown.width, 1920);
  ASSERT_EQ(shown.height, 1080);
  EXPECT_EQ(window_->Scale(), 3);
  EXPECT_TRUE(BlockIs(shown, 0, 240 + 199 * 3, 3, 0xFFFFFFu)) << "1920x600, centred";
  EXPECT_EQ(At(shown, 0, 840), 0x000000u);
  EXPECT_EQ(At(shown, 0, 15), 0x000000u);

  // Never smaller than the text screen at scale 1, the lower picture centred.
  window_->InjectResize(300, 100);
  window_->PollKeys();
  window_->Present(*pc_, {});
  shown = window_->Shown();
  EXPECT_EQ(shown.width, 640);
  EXPECT_EQ(shown.height, 350);
  EXPECT_TRUE(BlockIs(shown, 0, 75 + 199, 1, 0xFFFFFFu));
}

// However small the user makes it, from its first moment on, the window keeps
// the largest screen of the run whole at scale 1: the text screen, or the
// adapter's graphics screen where that is larger.
TEST_F(WindowFrontEndTest, NeverSmallerThanTheScreensAtScaleOne) {
  const struct {
    int graphicsWidth, graphicsHeight;
    bool aspect43;
    int width, height;  // the smallest window
  } cases[] = {{640, 350, false, 640, 350},
               {640, 200, false, 640, 350},
               {640, 480, false, 640, 480},
               {640, 350, true, 640, 480}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.graphicsHeight) + (c.aspect43 ? " 4:3" : ""));
    WindowSettings settings;
    settings.scale = 2;
    settings.graphicsWidth = c.graphicsWidth;
    settings.graphicsHeight = c.graphicsHeight;
    settings.aspect43 = c.aspect43;
    Reopen(settings);
    window_->InjectResize(300, 100);  // before anything was shown
    window_->PollKeys();
    window_->Present(*pc_, {});
    RgbPicture shown = window_->Shown();
    EXPECT_EQ(shown.width, c.width);
    EXPECT_EQ(shown.height, c.height);
    // A lower graphics screen and the text screen after it.
    pc_->video.EnterGraphics(*GraphicsModeOf(Adapter::kCga));
    window_->Present(*pc_, {});
    window_->InjectResize(300, 100);
    window_->PollKeys();
    pc_->video.LeaveGraphics();
    window_->Present(*pc_, {});
    shown = window_->Shown();
    EXPECT_EQ(shown.width, c.width);
    EXPECT_EQ(shown.height, c.height);
  }
}

TEST_F(WindowFrontEndTest, ResizedItKeepsTheFourByThreeShape) {
  WindowSettings settings;
  settings.scale = 1;
  settings.aspect43 = true;
  Reopen(settings);
  pc_->video.EnterGraphics(*GraphicsModeOf(Adapter::kEga));
  pc_->video.SetPixel(639, 349, 12);
  window_->InjectResize(1300, 1000);
  window_->PollKeys();
  window_->Present(*pc_, {});
  const RgbPicture shown = window_->Shown();
  ASSERT_EQ(shown.width, 1300);
  ASSERT_EQ(shown.height, 1000);
  EXPECT_EQ(window_->Scale(), 2);
  // 1280x960 at (10, 20): the last PC row is stretched to rows 958 and 959.
  EXPECT_TRUE(BlockIs(shown, 10 + 1278, 20 + 958, 2, 0xFF5555u));
  EXPECT_EQ(At(shown, 10 + 1279, 20 + 960), 0x000000u);
  EXPECT_EQ(At(shown, 10 + 1280, 20 + 959), 0x000000u);
}

TEST_F(WindowFrontEndTest, AltEnterAndF11ToggleFullScreen) {
  struct Toggle {
    const char* key;
    bool alt;
  };
  const Toggle toggles[] = {{"F11", false}, {"Return", true}, {"Keypad Enter", true}};
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.key);
    window_->InjectKey(t.key, false, t.alt);
    window_->PollKeys();
    EXPECT_TRUE(window_->FullScreen());
    EXPECT_EQ(Codes(), std::vector<int>{}) << "the program gets no key";
    window_->Present(*pc_, {});
    RgbPicture shown = window_->Shown();
    // The dummy driver's desktop is 1024x768: the text screen at scale 1,
    // centred.
    EXPECT_EQ(shown.width, 1024);
    EXPECT_EQ(shown.height, 768);
    EXPECT_EQ(window_->Scale(), 1);

    window_->InjectKey(t.key, false, t.alt);
    window_->PollKeys();
    EXPECT_FALSE(window_->FullScreen());
    window_->Present(*pc_, {});
    shown = window_->Shown();
    EXPECT_EQ(shown.width, 1280) << "back at the size it had";
    EXPECT_EQ(shown.height, 700);
    EXPECT_EQ(window_->Scale(), 2);
  }
}

TEST_F(WindowFrontEndTest, TheBellSaysNothingWithoutASoundDevice) {
  struct Case {
    const char* driver;
    const char* device;
  };
  const Case cases[] = {
      // ALSA reports a device it cannot open on standard error.
      {"alsa", "kurvato-no-such-device"},
      {"kurvato-no-such-driver", nullptr},
      {"dummy", nullptr},
  };
  for (const Case& c : cases) {
    testing::ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    testing::ScopedEnv device("AUDIODEV",
                              c.device ? std::optional<std::string>(c.device) : std::nullopt);
    WindowSettings settings;
    settings.scale = 1;
    Reopen(settings);
    ::testing::internal::CaptureStderr();
    window_->Bell();
    window_->Bell();
    window_->Delay(1);
    window_->Close();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.driver;
  }
}

}  // namespace
}  // namespace kurvato

#endif  // KURVATO_HAVE_WINDOW
