// The window front end: the whole PC screen in an SDL window, text and
// graphics modes alike, each pixel scaled by a whole factor. The window
// opens at the chosen scale and follows the screen's mode; once the user
// resizes, maximises it or makes it full screen (Alt+Enter, F11) the screen
// is shown at the largest whole scale that fits, centred on black. Only this
// folder includes SDL, and SDL2 itself is loaded when a window opens.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pc/front_end.h"
#include "pc/screen_render.h"

namespace kurvato {

struct WindowSettings {
  int scale = 0;          // --scale N; 0: the largest that fits the desktop
  bool aspect43 = false;  // --aspect: every mode in the 4:3 shape of a PC monitor
  // The adapter's graphics screen, so that the chosen scale fits it too.
  int graphicsWidth = 640;
  int graphicsHeight = 350;
  std::string title = "Kurvato";
};

class WindowFrontEnd : public FrontEnd {
 public:
  // Opens the window. Returns nothing (and says why in error, one line) when
  // SDL2 cannot be loaded or there is no display to open it on.
  static std::unique_ptr<WindowFrontEnd> Open(const WindowSettings& settings, std::string& error);
  ~WindowFrontEnd() override;

  void WaitForKey() override;
  void PollKeys() override;
  void Delay(int milliseconds) override;
  void Bell() override;
  // Closes the window; the front end is not used afterwards.
  void Close();

  // The scale the screen was last shown at.
  int Scale() const;
  bool FullScreen() const;
  // The picture in the window now, read back from it.
  RgbPicture Shown() const;
  // Draws the screen now, whatever the blink phase and time since the last.
  void Present(const Pc& pc, BlinkPhase phase);

  // Input as if given to the window, through the same event queue: a key by
  // its SDL name ("Up", "F1", "Return", "C"), typed UTF-8 text, the close
  // button, a new size as a window manager gives it. For tests and for
  // driving the window from a script.
  void InjectKey(std::string_view keyName, bool ctrl = false, bool alt = false);
  void InjectText(std::string_view utf8);
  void InjectClose();
  void InjectResize(int width, int height);

 private:
  struct State;
  explicit WindowFrontEnd(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace kurvato
