#include "platform/window/window_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/pc_key.h"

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
    case SDLK_F11:
      return PcKey::Extended(scan::kF11);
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

}  // namespace

struct WindowFrontEnd::State {
  WindowSettings settings;
  SDL_Window* window = nullptr;
  int scale = 1;
  RgbPicture lastScreen;  // at the PC's own size, to see whether anything changed
  Uint64 lastPresent = 0;
  BlinkPhase shownPhase;
  int closeRequests = 0;
  SDL_AudioDeviceID audio = 0;
  bool audioTried = false;

  ~State() {
    if (audio != 0) SDL_CloseAudioDevice(audio);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void Handle(const SDL_Event& e, Pc& pc) {
    switch (e.type) {
      case SDL_QUIT:
        ++closeRequests;
        pc.keyboard.NoteBreak();
        break;
      case SDL_WINDOWEVENT:
        // Exposed, restored, resized: the surface must be drawn again.
        lastScreen = RgbPicture{};
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode sym = e.key.keysym.sym;
        const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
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
    if (waitMilliseconds > 0 ? SDL_WaitEventTimeout(&e, waitMilliseconds) : SDL_PollEvent(&e)) {
      Handle(e, pc);
      while (SDL_PollEvent(&e)) Handle(e, pc);
    }
    // Closing twice when the program does not end on the first: no key can
    // ever come any more.
    if (closeRequests >= 2) throw InputExhausted();
  }

  void Present(const Pc& pc, BlinkPhase phase, bool force) {
    lastPresent = SDL_GetTicks64();
    shownPhase = phase;
    RgbPicture screen = RenderPcScreen(pc, phase);
    if (!force && screen == lastScreen) return;
    RgbPicture shown = ScalePicture(screen, scale, settings.aspect43);
    lastScreen = std::move(screen);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A mode of another size (CGA, VGA) gets the window fitted to it.
    if (w != shown.width || h != shown.height) SDL_SetWindowSize(window, shown.width, shown.height);
    SDL_Surface* target = SDL_GetWindowSurface(window);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        shown.rgb.data(), shown.width, shown.height, 32, shown.width * 4, SDL_PIXELFORMAT_RGB888);
    if (target && source) {
      SDL_BlitSurface(source, nullptr, target, nullptr);
      SDL_UpdateWindowSurface(window);
    }
    if (source) SDL_FreeSurface(source);
  }

  void PresentNow(const Pc& pc) { Present(pc, BlinkPhaseAt(SDL_GetTicks64()), false); }

  // While the front end waits the program does not run, so the screen can
  // only change by blinking, or need drawing again after a window event.
  void Refresh(const Pc& pc) {
    const BlinkPhase phase = BlinkPhaseAt(SDL_GetTicks64());
    const bool blinked = !pc.video.InGraphicsMode() && (phase.characters != shownPhase.characters ||
                                                        phase.cursor != shownPhase.cursor);
    if (blinked || lastScreen.rgb.empty()) Present(pc, phase, false);
  }

  void Beep() {
    if (!audioTried) {
      audioTried = true;
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio != 0) SDL_PauseAudioDevice(audio, 0);
      }
    }
    if (audio == 0) return;
    std::vector<Sint16> wave(static_cast<std::size_t>(kAudioRate * kBellMilliseconds / 1000));
    const int half = kAudioRate / kBellHz / 2;
    for (std::size_t i = 0; i < wave.size(); ++i) {
      wave[i] = (static_cast<int>(i) / half) % 2 ? 6000 : -6000;
    }
    SDL_QueueAudio(audio, wave.data(), static_cast<Uint32>(wave.size() * sizeof(Sint16)));
  }
};

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<State> state) : state_(std::move(state)) {}
WindowFrontEnd::~WindowFrontEnd() = default;

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowSettings& settings,
                                                     std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->settings = settings;
  int width = 0, height = 0;
  // The largest of the screens the run can show, text (640x350) or graphics.
  ScaledSize(std::max(640, settings.graphicsWidth), std::max(350, settings.graphicsHeight), 1,
             settings.aspect43, width, height);
  state->scale = settings.scale;
  if (state->scale <= 0) {
    SDL_Rect desk{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &desk);
    // Leave room for the window's frame and title.
    state->scale = std::max(1, std::min((desk.w - 16) / width, (desk.h - 48) / height));
  }
  ScaledSize(640, 350, state->scale, settings.aspect43, width, height);
  state->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (!state->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_StartTextInput();
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(state)));
}

void WindowFrontEnd::Close() {
  state_.reset();
}

int WindowFrontEnd::Scale() const {
  return state_->scale;
}

RgbPicture WindowFrontEnd::Shown() const {
  RgbPicture p;
  SDL_Surface* surface = SDL_GetWindowSurface(state_->window);
  if (!surface) return p;
  p.width = surface->w;
  p.height = surface->h;
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_ConvertPixels(p.width, p.height, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGB888, p.rgb.data(), p.width * 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  for (std::uint32_t& v : p.rgb) v &= 0xFFFFFF;
  return p;
}

void WindowFrontEnd::Present(const Pc& pc, BlinkPhase phase) {
  state_->Present(pc, phase, true);
}

void WindowFrontEnd::WaitForKey(Pc& pc) {
  state_->PresentNow(pc);
  while (!pc.keyboard.HasCode() && !pc.keyboard.BreakPending()) {
    state_->Pump(pc, MillisecondsToBlinkChange(static_cast<long long>(SDL_GetTicks64())));
    state_->Refresh(pc);
  }
}

void WindowFrontEnd::PollKeys(Pc& pc) {
  state_->Pump(pc, 0);
  if (SDL_GetTicks64() - state_->lastPresent >= kPollPresentMilliseconds) state_->PresentNow(pc);
}

void WindowFrontEnd::Delay(Pc& pc, int milliseconds) {
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, milliseconds));
  state_->PresentNow(pc);
  // Events are taken in even when the time is already up, so that keys
  // typed during a run of short delays are not held back.
  for (Uint64 now = SDL_GetTicks64();; now = SDL_GetTicks64()) {
    const int left = now >= end ? 0 : static_cast<int>(end - now);
    state_->Pump(pc, std::min(left, MillisecondsToBlinkChange(static_cast<long long>(now))));
    if (left == 0) break;
    state_->Refresh(pc);
  }
}

void WindowFrontEnd::Bell(Pc&) {
  state_->Beep();
}

void WindowFrontEnd::InjectKey(std::string_view keyName, bool ctrl) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDL_GetKeyFromName(std::string(keyName).c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  e.key.keysym.mod = ctrl ? KMOD_LCTRL : KMOD_NONE;
  SDL_PushEvent(&e);
}

void WindowFrontEnd::InjectText(std::string_view utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  const std::size_t n = std::min(utf8.size(), sizeof e.text.text - 1);
  std::copy_n(utf8.data(), n, e.text.text);
  SDL_PushEvent(&e);
}

void WindowFrontEnd::InjectClose() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

}  // namespace kurvato
