#include "front_ends/window/window_front_end.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "core/cp437.h"
#include "front_ends/window/sdl_library.h"
#include "front_ends/window/window_geometry.h"
#include "pc/pc.h"
#include "pc/pc_key.h"

namespace kurvato {
namespace {

// The PC speaker's bell: the BIOS programs the timer for 896 Hz.
constexpr int kBellHz = 896;
constexpr int kBellMilliseconds = 200;
constexpr int kAudioRate = 22050;
// A program that polls for keys without waiting still shows its progress.
constexpr Uint64 kPollPresentMilliseconds = 30;

std::optional<PcKey> NamedKey(SDL_Keycode sym, bool ctrl, bool shift) {
  auto pick = [ctrl](std::uint8_t plain, std::uint8_t withCtrl) {
    return PcKey::Extended(ctrl ? withCtrl : plain);
  };
  switch (sym) {
    case SDLK_UP:
      return PcKey::Extended(scan::kUp);
    case SDLK_DOWN:
      return PcKey::Extended(scan::kDown);
    case SDLK_LEFT:
      return pick(scan::kLeft, scan::kCtrlLeft);
    case SDLK_RIGHT:
      return pick(scan::kRight, scan::kCtrlRight);
    case SDLK_HOME:
      return pick(scan::kHome, scan::kCtrlHome);
    case SDLK_END:
      return pick(scan::kEnd, scan::kCtrlEnd);
    case SDLK_PAGEUP:
      return pick(scan::kPgUp, scan::kCtrlPgUp);
    case SDLK_PAGEDOWN:
      return pick(scan::kPgDn, scan::kCtrlPgDn);
    case SDLK_INSERT:
      return PcKey::Extended(scan::kIns);
    case SDLK_DELETE:
      return PcKey::Extended(scan::kDel);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return PcKey::Char(key::kEnter);
    case SDLK_ESCAPE:
      return PcKey::Char(key::kEsc);
    case SDLK_BACKSPACE:
      return PcKey::Char(key::kBackspace);
    case SDLK_TAB:
      // Shift+Tab has no character on the PC: scan code 15.
      return shift ? PcKey::Extended(scan::kShiftTab) : PcKey::Char(key::kTab);
    case SDLK_F12:
      return PcKey::Extended(scan::kF12);
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    return PcKey::Extended(static_cast<std::uint8_t>(scan::kF1 + (sym - SDLK_F1)));
  }
  // Ctrl with a letter gives its control code, as on the PC (Ctrl+Z is 26);
  // these come as no text.
  if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
    return PcKey::Char(static_cast<std::uint8_t>(sym - SDLK_a + 1));
  }
  return std::nullopt;
}

// The code points of UTF-8 text; malformed bytes are skipped.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80         ? 1
                       : (b >> 5) == 6  ? 2
                       : (b >> 4) == 14 ? 3
                       : (b >> 3) == 30 ? 4
                                        : 0;
    if (length == 0 || i + length > text.size()) {
      ++i;
      continue;
    }
    char32_t u = length == 1 ? b : b & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      ok = ok && (c & 0xC0) == 0x80;
      u = u << 6 | (c & 0x3F);
    }
    i += ok ? length : 1;
    if (ok) out.push_back(u);
  }
  return out;
}

constexpr const char* kNoDisplay =
    "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

struct WindowFrontEnd::State {
  explicit State(const SdlLibrary& library) : sdl(library) {}

  const SdlLibrary& sdl;
  WindowSettings settings;
  SDL_Window* window = nullptr;
  int scale = 1;          // the chosen one, at which the window follows the mode
  int shownScale = 1;     // the one the screen was last shown at
  RgbPicture lastScreen;  // at the PC's own size, to see whether anything changed
  Uint64 lastPresent = 0;
  BlinkPhase shownPhase;
  int closeRequests = 0;
  SDL_AudioDeviceID audio = 0;
  bool audioTried = false;
  // The size the program last gave the window. Any other size came from the
  // user (dragged, maximised, full screen), and the window then keeps it.
  int requestedWidth = 0;
  int requestedHeight = 0;
  bool userSized = false;
  int windowedWidth = 0;  // the size before full screen
  int windowedHeight = 0;
  bool windowedMaximised = false;
  // What the last drawing covered; anything else on the surface is black.
  PictureFit drawnFit;
  int drawnWidth = 0;
  int drawnHeight = 0;
  bool clearNeeded = true;

  ~State() {
    if (audio != 0) sdl.CloseAudioDevice(audio);
    if (window) sdl.DestroyWindow(window);
    sdl.Quit();
  }

  bool FullScreen() const { return (sdl.GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

  void ToggleFullScreen() {
    if (!FullScreen()) {
      sdl.GetWindowSize(window, &windowedWidth, &windowedHeight);
      windowedMaximised = (sdl.GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
      // The desktop's own mode: no mode switch, the picture is fitted as in
      // any large window.
      sdl.SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      sdl.SetWindowFullscreen(window, 0);
      // Not every video driver or window manager gives the window back its
      // size or its maximised state.
      if (windowedMaximised) {
        sdl.MaximizeWindow(window);
      } else {
        int w = 0, h = 0;
        sdl.GetWindowSize(window, &w, &h);
        if (w != windowedWidth || h != windowedHeight) {
          sdl.SetWindowSize(window, windowedWidth, windowedHeight);
        }
      }
    }
    lastScreen = RgbPicture{};
    clearNeeded = true;
  }

  void NoteSize(int width, int height) {
    userSized = width != requestedWidth || height != requestedHeight;
  }

  // Until the user sizes the window it follows the screen's mode at the
  // chosen scale (a CGA screen is lower than the text screen).
  void FollowMode(int pictureWidth, int pictureHeight) {
    if (userSized || FullScreen()) return;
    int width = 0, height = 0;
    ScaledSize(pictureWidth, pictureHeight, scale, settings.aspect43, width, height);
    int w = 0, h = 0;
    sdl.GetWindowSize(window, &w, &h);
    requestedWidth = width;
    requestedHeight = height;
    if (w != width || h != height) sdl.SetWindowSize(window, width, height);
  }

  void Handle(const SDL_Event& e, Pc& pc) {
    switch (e.type) {
      case SDL_QUIT:
        ++closeRequests;
        pc.keyboard.NoteBreak();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          NoteSize(e.window.data1, e.window.data2);
        // Exposed, restored, resized: the surface must be drawn again.
        lastScreen = RgbPicture{};
        clearNeeded = true;
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode sym = e.key.keysym.sym;
        const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // Alt+Enter and F11 belong to the window, not to the program; a
        // held key toggles once.
        if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
          if (!e.key.repeat) ToggleFullScreen();
          break;
        }
        if (ctrl && (sym == SDLK_c || sym == SDLK_PAUSE || sym == SDLK_CANCEL)) {
          pc.keyboard.NoteBreak();
          break;
        }
        if (std::optional<PcKey> k = NamedKey(sym, ctrl, shift)) pc.keyboard.Push(*k);
        break;
      }
      case SDL_TEXTINPUT:
        for (char32_t u : CodePoints(e.text.text)) {
          // Characters code page 437 lacks cannot be typed on the PC.
          if (std::optional<unsigned char> c = UnicodeToCp437(u)) pc.keyboard.Push(PcKey::Char(*c));
        }
        break;
      default:
        break;
    }
  }

  void Pump(Pc& pc, int waitMilliseconds) {
    SDL_Event e;
    if (waitMilliseconds > 0 ? sdl.WaitEventTimeout(&e, waitMilliseconds) : sdl.PollEvent(&e)) {
      Handle(e, pc);
      while (sdl.PollEvent(&e)) Handle(e, pc);
    }
    // Closing twice when the program does not end on the first: no key can
    // ever come any more.
    if (closeRequests >= 2) throw InputExhausted();
  }

  void Present(const Pc& pc, BlinkPhase phase, bool force) {
    lastPresent = sdl.GetTicks64();
    shownPhase = phase;
    RgbPicture screen = RenderPcScreen(pc, phase);
    if (!force && screen == lastScreen) return;
    FollowMode(screen.width, screen.height);
    SDL_Surface* target = sdl.GetWindowSurface(window);
    if (!target) return;
    const PictureFit fit =
        FitPicture(screen.width, screen.height, settings.aspect43, target->w, target->h);
    RgbPicture shown = ScalePicture(screen, fit.scale, settings.aspect43);
    lastScreen = std::move(screen);
    shownScale = fit.scale;
    if (clearNeeded || target->w != drawnWidth || target->h != drawnHeight || fit.x != drawnFit.x ||
        fit.y != drawnFit.y || fit.width != drawnFit.width || fit.height != drawnFit.height) {
      sdl.FillRect(target, nullptr, 0);
      clearNeeded = false;
      drawnFit = fit;
      drawnWidth = target->w;
      drawnHeight = target->h;
    }
    SDL_Surface* source = sdl.CreateRGBSurfaceWithFormatFrom(
        shown.rgb.data(), shown.width, shown.height, 32, shown.width * 4, SDL_PIXELFORMAT_RGB888);
    if (source) {
      SDL_Rect where{fit.x, fit.y, fit.width, fit.height};
      sdl.UpperBlit(source, nullptr, target, &where);
      sdl.UpdateWindowSurface(window);
      sdl.FreeSurface(source);
    }
  }

  void PresentNow(const Pc& pc) { Present(pc, BlinkPhaseAt(sdl.GetTicks64()), false); }

  // While the front end waits the program does not run, so the screen can
  // only change by blinking, or need drawing again after a window event.
  void Refresh(const Pc& pc) {
    const BlinkPhase phase = BlinkPhaseAt(sdl.GetTicks64());
    const bool blinked = !pc.video.InGraphicsMode() && (phase.characters != shownPhase.characters ||
                                                        phase.cursor != shownPhase.cursor);
    if (blinked || lastScreen.rgb.empty()) Present(pc, phase, false);
  }

  void Beep() {
    if (!audioTried) {
      audioTried = true;
      // Without a sound device the bell is silent, and says nothing either.
      SilenceAlsa();
      if (sdl.InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        audio = sdl.OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio != 0) sdl.PauseAudioDevice(audio, 0);
      }
    }
    if (audio == 0) return;
    std::vector<Sint16> wave(static_cast<std::size_t>(kAudioRate * kBellMilliseconds / 1000));
    const int half = kAudioRate / kBellHz / 2;
    for (std::size_t i = 0; i < wave.size(); ++i) {
      wave[i] = (static_cast<int>(i) / half) % 2 ? 6000 : -6000;
    }
    sdl.QueueAudio(audio, wave.data(), static_cast<Uint32>(wave.size() * sizeof(Sint16)));
  }
};

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<State> state) : state_(std::move(state)) {}
WindowFrontEnd::~WindowFrontEnd() = default;

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowSettings& settings,
                                                     std::string& error) {
  const SdlLibrary* sdl = Sdl(error);
  if (!sdl) {
    error = "the window needs SDL2: " + error;
    return nullptr;
  }
  // Without a display SDL would fall back to a window nobody sees, and the
  // program would run on, out of reach. A driver asked for by name (the
  // console's, or an off-screen one for a test) is taken as asked.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool named = asked && *asked;
  if (!named && !HasDisplay()) {
    error = kNoDisplay;
    return nullptr;
  }
  if (sdl->Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + sdl->GetError();
    return nullptr;
  }
  auto state = std::make_unique<State>(*sdl);
  state->settings = settings;
  const char* driver = sdl->GetCurrentVideoDriver();
  if (!named && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    error =
        "cannot open a window: the display that DISPLAY or WAYLAND_DISPLAY names does not answer";
    return nullptr;
  }
  int width = 0, height = 0;
  // The largest of the screens the run can show, text (640x350) or graphics.
  ScaledSize(std::max(640, settings.graphicsWidth), std::max(350, settings.graphicsHeight), 1,
             settings.aspect43, width, height);
  const int minimumWidth = width, minimumHeight = height;
  state->scale = settings.scale;
  if (state->scale <= 0) {
    SDL_Rect desk{0, 0, 1024, 768};
    sdl->GetDisplayUsableBounds(0, &desk);
    // Leave room for the window's frame and title.
    state->scale = std::max(1, std::min((desk.w - 16) / width, (desk.h - 48) / height));
  }
  state->shownScale = state->scale;
  ScaledSize(640, 350, state->scale, settings.aspect43, width, height);
  state->requestedWidth = width;
  state->requestedHeight = height;
  state->window =
      sdl->CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                        width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!state->window) {
    error = std::string("cannot open a window: ") + sdl->GetError();
    return nullptr;
  }
  // Never smaller than every screen of the run at scale 1, so that none is
  // cut; set before the window is shown, when window managers read it.
  sdl->SetWindowMinimumSize(state->window, minimumWidth, minimumHeight);
  sdl->ShowWindow(state->window);
  sdl->StartTextInput();
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(state)));
}

void WindowFrontEnd::Close() {
  state_.reset();
}

int WindowFrontEnd::Scale() const {
  return state_->shownScale;
}

RgbPicture WindowFrontEnd::Shown() const {
  RgbPicture p;
  const SdlLibrary& sdl = state_->sdl;
  SDL_Surface* surface = sdl.GetWindowSurface(state_->window);
  if (!surface) return p;
  p.width = surface->w;
  p.height = surface->h;
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
  if (SDL_MUSTLOCK(surface)) sdl.LockSurface(surface);
  sdl.ConvertPixels(p.width, p.height, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGB888, p.rgb.data(), p.width * 4);
  if (SDL_MUSTLOCK(surface)) sdl.UnlockSurface(surface);
  for (std::uint32_t& v : p.rgb) v &= 0xFFFFFF;
  return p;
}

void WindowFrontEnd::Present(const Pc& pc, BlinkPhase phase) {
  state_->Present(pc, phase, true);
}

void WindowFrontEnd::WaitForKey() {
  Pc& pc = AttachedPc();
  state_->PresentNow(pc);
  while (!pc.keyboard.HasCode() && !pc.keyboard.BreakPending()) {
    state_->Pump(pc, MillisecondsToBlinkChange(static_cast<long long>(state_->sdl.GetTicks64())));
    state_->Refresh(pc);
  }
}

void WindowFrontEnd::PollKeys() {
  Pc& pc = AttachedPc();
  state_->Pump(pc, 0);
  if (state_->sdl.GetTicks64() - state_->lastPresent >= kPollPresentMilliseconds)
    state_->PresentNow(pc);
}

void WindowFrontEnd::Delay(int milliseconds) {
  Pc& pc = AttachedPc();
  const Uint64 end = state_->sdl.GetTicks64() + static_cast<Uint64>(std::max(0, milliseconds));
  state_->PresentNow(pc);
  // Events are taken in even when the time is already up, so that keys
  // typed during a run of short delays are not held back.
  for (Uint64 now = state_->sdl.GetTicks64();; now = state_->sdl.GetTicks64()) {
    const int left = now >= end ? 0 : static_cast<int>(end - now);
    state_->Pump(pc, std::min(left, MillisecondsToBlinkChange(static_cast<long long>(now))));
    if (left == 0) break;
    state_->Refresh(pc);
  }
}

void WindowFrontEnd::Bell() {
  state_->Beep();
}

void WindowFrontEnd::InjectKey(std::string_view keyName, bool ctrl, bool alt) {
  const SdlLibrary& sdl = state_->sdl;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sdl.GetKeyFromName(std::string(keyName).c_str());
  e.key.keysym.scancode = sdl.GetScancodeFromKey(e.key.keysym.sym);
  e.key.keysym.mod = static_cast<Uint16>((ctrl ? KMOD_LCTRL : 0) | (alt ? KMOD_LALT : 0));
  sdl.PushEvent(&e);
}

void WindowFrontEnd::InjectText(std::string_view utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  const std::size_t n = std::min(utf8.size(), sizeof e.text.text - 1);
  std::copy_n(utf8.data(), n, e.text.text);
  state_->sdl.PushEvent(&e);
}

void WindowFrontEnd::InjectClose() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  state_->sdl.PushEvent(&e);
}

void WindowFrontEnd::InjectResize(int width, int height) {
  state_->sdl.SetWindowSize(state_->window, width, height);
}

bool WindowFrontEnd::FullScreen() const {
  return state_->FullScreen();
}

}  // namespace kurvato
