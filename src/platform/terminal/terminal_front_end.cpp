#include "platform/terminal/terminal_front_end.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/pc.h"
#include "platform/program_end.h"
#include "platform/terminal/cell_painter.h"
#include "platform/terminal/curses_keys.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_text.h"
#include "platform/terminal/terminal_signals.h"

namespace kurvato {
namespace {

// Short enough that Esc on its own answers at once, long enough for the
// escape sequences of a terminal across a slow link.
constexpr int kEscDelayMilliseconds = 25;
constexpr int kCtrlL = 12;

using Clock = std::chrono::steady_clock;

class CursesFrontEnd;
CursesFrontEnd* gOpen = nullptr;  // for the exit-time restore
bool gExitHookSet = false;

void RestoreAtExit();

bool NoColorRequested() {
  const char* v = std::getenv("NO_COLOR");
  return v != nullptr && *v != '\0';
}

void UseUtf8Characters() {
  // Only the character type: numbers must keep the C locale's forms.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    // An unset locale (usual in containers and over ssh) seldom means that
    // the terminal cannot show UTF-8, and the block characters need it.
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

class CursesFrontEnd final : public TerminalFrontEnd {
 public:
  ~CursesFrontEnd() override { Restore(); }

  bool Start(const TerminalSettings& settings, const TerminalDevice& device, std::string& error);

  void WaitForKey(Pc& pc) override;
  void PollKeys(Pc& pc) override;
  void Delay(Pc& pc, int milliseconds) override;
  void Bell(Pc& pc) override;
  bool HasColour() const override { return depth_ != ColourDepth::kMono; }
  void Close(const Pc& pc) override;

  // Gives the terminal back; safe to call more than once.
  void Restore();

 private:
  void EndCurses();
  bool TooSmall() const { return COLS < kScreenColumns || LINES < kScreenRows; }
  void Present(const Pc& pc);
  void PaintScreen(const Pc& pc);
  void PaintCells(const TextScreen& screen);
  void PaintTooSmallNotice();
  // Takes everything the terminal has sent, and what the signals noted.
  void ReadInput(Pc& pc);
  // Hands the keys read so far to the PC, once it can be seen.
  void Deliver(Pc& pc);
  // Waits up to timeout milliseconds (-1: no limit) for input or a signal.
  void AwaitInput(int timeout);

  TerminalSettings settings_;
  SCREEN* screen_ = nullptr;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  int inputFd_ = -1;
  bool ownFiles_ = false;
  bool closed_ = true;
  bool gone_ = false;  // hung up: nothing can be read or shown any more
  ColourDepth depth_ = ColourDepth::kMono;
  ColourPairs pairs_{0};
  CursesKeys keys_;
  KeyDecoder decoder_;
  std::deque<PcKey> held_;
  bool resized_ = false;
  // What the terminal shows, so that an unchanged screen costs nothing.
  bool paintedValid_ = false;
  std::array<Cell, kScreenColumns * kScreenRows> painted_{};
  CellPos paintedCursor_;
  bool paintedGraphics_ = false;
};

bool CursesFrontEnd::Start(const TerminalSettings& settings, const TerminalDevice& device,
                           std::string& error) {
  settings_ = settings;
  UseUtf8Characters();
  inputFd_ = device.inputFd;
  termios saved{};
  if (tcgetattr(inputFd_, &saved) != 0) {
    error = "the input is not a terminal";
    return false;
  }
  if (device.inputFd == 0 && device.outputFd == 1) {
    in_ = stdin;
    out_ = stdout;
  } else {
    in_ = fdopen(dup(device.inputFd), "r");
    out_ = fdopen(dup(device.outputFd), "w");
    ownFiles_ = true;
    if (in_ == nullptr || out_ == nullptr) {
      error = std::string("cannot open the terminal: ") + std::strerror(errno);
      Restore();
      return false;
    }
  }
  // The window's own size wins over LINES and COLUMNS left in the environment.
  use_tioctl(TRUE);
  const char* type = device.type.empty() ? nullptr : device.type.c_str();
  screen_ = newterm(type, out_, in_);
  if (screen_ == nullptr) {
    const char* term = type ? type : std::getenv("TERM");
    error = std::string("unknown terminal type ") + (term ? term : "(TERM is not set)");
    Restore();
    return false;
  }
  closed_ = false;
  set_term(screen_);
  set_escdelay(kEscDelayMilliseconds);
  // Raw: Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q reach the program as keys.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  keys_.Learn();

  if (settings.forceMono || NoColorRequested() || !has_colors() || start_color() != OK ||
      COLORS < 8) {
    depth_ = ColourDepth::kMono;
  } else {
    depth_ = COLORS >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
    pairs_ = ColourPairs(COLOR_PAIRS);
    // Around the PC screen the terminal keeps its own colours. That also lets
    // the library clear with erase sequences instead of writing blanks, which
    // some terminals (tmux after growing) mishandle on the alternate screen.
    use_default_colors();
  }

  std::string reset =
      Capability("sgr0") + Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  if (!TerminalSignals::Install(inputFd_, saved, reset)) {
    error = "cannot watch for signals";
    Restore();
    return false;
  }
  gOpen = this;
  if (!gExitHookSet) gExitHookSet = std::atexit(RestoreAtExit) == 0;
  return true;
}

void CursesFrontEnd::EndCurses() {
  if (closed_) return;
  closed_ = true;
  set_term(screen_);
  endwin();
  TerminalSignals::Uninstall();
}

void CursesFrontEnd::Restore() {
  if (gOpen == this) gOpen = nullptr;
  EndCurses();
  if (screen_ != nullptr) {
    delscreen(screen_);
    screen_ = nullptr;
  }
  if (ownFiles_) {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    ownFiles_ = false;
  }
  in_ = out_ = nullptr;
}

void CursesFrontEnd::Close(const Pc& pc) {
  if (closed_) return;
  // After a hang-up there is no one to read the report.
  bool leaveReport = !gone_;
  EndCurses();
  if (leaveReport) {
    std::string text = FinalScreenText(pc.console.Screen());
    std::fputs(text.c_str(), out_);
    std::fflush(out_);
  }
  Restore();
}

void CursesFrontEnd::Present(const Pc& pc) {
  if (gone_) return;
  if (TooSmall()) {
    PaintTooSmallNotice();
  } else {
    PaintScreen(pc);
  }
  wrefresh(stdscr);
}

// The one place that decides what the PC screen looks like in the terminal.
// While a graphics mode is on, the cells hold the console text drawn on the
// graphics screen, and that text is what is shown; the pixels are not.
void CursesFrontEnd::PaintScreen(const Pc& pc) {
  bool graphics = pc.video.InGraphicsMode();
  PaintCells(pc.console.Screen());
  CellPos cursor = pc.console.CursorCell();
  if (!paintedValid_ || graphics != paintedGraphics_ || cursor.column != paintedCursor_.column ||
      cursor.row != paintedCursor_.row) {
    // The PC shows no text cursor on a graphics screen.
    curs_set(graphics ? 0 : 1);
  }
  paintedCursor_ = cursor;
  paintedGraphics_ = graphics;
  paintedValid_ = true;
  wmove(stdscr, cursor.row - 1, cursor.column - 1);
}

void CursesFrontEnd::PaintCells(const TextScreen& screen) {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      Cell cell = screen.At({c, r});
      Cell& shown = painted_[(r - 1) * kScreenColumns + (c - 1)];
      if (paintedValid_ && shown == cell) continue;
      shown = cell;
      CellLook look = LookOf(cell, depth_);
      attr_t attributes = A_NORMAL;
      if (look.bold) attributes |= A_BOLD;
      if (look.blink) attributes |= A_BLINK;
      if (look.reverse) attributes |= A_REVERSE;
      short pair = 0;
      if (depth_ != ColourDepth::kMono) {
        ColourPairs::Choice choice = pairs_.For(look.foreground, look.background);
        if (choice.fresh) {
          init_pair(static_cast<short>(choice.pair), static_cast<short>(look.foreground),
                    static_cast<short>(look.background));
        }
        pair = static_cast<short>(choice.pair);
      }
      wchar_t text[2] = {static_cast<wchar_t>(look.glyph), L'\0'};
      cchar_t shape;
      setcchar(&shape, text, attributes, pair, nullptr);
      // The bottom-right cell cannot move the cursor on; it is drawn all the same.
      mvwadd_wch(stdscr, r - 1, c - 1, &shape);
    }
  }
}

void CursesFrontEnd::PaintTooSmallNotice() {
  werase(stdscr);
  std::vector<std::string> lines = TooSmallNotice(COLS, LINES);
  for (int i = 0; i < static_cast<int>(lines.size()) && i < LINES; ++i) {
    mvwaddnstr(stdscr, i, 0, lines[i].c_str(), COLS);
  }
  curs_set(0);
  paintedValid_ = false;
}

void CursesFrontEnd::ReadInput(Pc& pc) {
  if (TerminalSignals::TakeInterrupt()) pc.keyboard.NoteBreak();
  if (TerminalSignals::HungUp()) gone_ = true;
  if (TerminalSignals::TakeResize()) resized_ = true;
  TerminalSignals::ClearWake();
  for (int code; !gone_ && (code = wgetch(stdscr)) != ERR;) {
    if (code == KEY_RESIZE) {
      resized_ = true;
      continue;
    }
    KeyEvent event;
    if (code >= 0 && code < 256) {
      if (code == kCtrlL) resized_ = true;  // the terminal's way to ask for a redraw
      event = decoder_.Byte(static_cast<std::uint8_t>(code));
    } else if (std::optional<NamedKey> name = keys_.Name(code)) {
      event = DecodeNamedKey(*name);
    }
    if (event.kind == KeyEvent::Kind::kBreak) {
      pc.keyboard.NoteBreak();
      held_.clear();
    } else if (event.kind == KeyEvent::Kind::kKey && held_.size() < Keyboard::kCapacity) {
      held_.push_back(event.key);
    }
  }
  if (resized_ && !gone_) {
    resized_ = false;
    // The terminal may have rearranged what it showed: draw everything anew.
    clearok(curscr, TRUE);
    werase(stdscr);
    paintedValid_ = false;
    Present(pc);
  }
  Deliver(pc);
}

void CursesFrontEnd::Deliver(Pc& pc) {
  // Keys typed while the screen cannot be seen wait until it can: nobody
  // would see what they do.
  if (TooSmall() && !gone_) return;
  for (; !held_.empty(); held_.pop_front()) pc.keyboard.Push(held_.front());
}

void CursesFrontEnd::AwaitInput(int timeout) {
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {TerminalSignals::WakeFd(), POLLIN, 0}};
  int n = poll(fds, 2, timeout);
  if (n < 0 && errno != EINTR) gone_ = true;
  // A hung-up terminal also reads as readable, but never gives anything again.
  if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) gone_ = true;
}

// The terminal closed, or the program was told to stop (SIGTERM, SIGHUP): the
// program ends as after Quit, so the report is written and the terminal restored.
[[noreturn]] void EndRun() {
  throw ProgramEnd{0, std::nullopt};
}

void CursesFrontEnd::WaitForKey(Pc& pc) {
  Present(pc);
  for (;;) {
    ReadInput(pc);
    if (gone_ || TerminalSignals::EndRequested()) EndRun();
    if (pc.keyboard.HasCode() || pc.keyboard.BreakPending()) return;
    AwaitInput(-1);
  }
}

void CursesFrontEnd::PollKeys(Pc& pc) {
  Present(pc);
  ReadInput(pc);
  if (gone_ || TerminalSignals::EndRequested()) EndRun();
}

void CursesFrontEnd::Delay(Pc& pc, int milliseconds) {
  Present(pc);
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    ReadInput(pc);
    if (gone_ || TerminalSignals::EndRequested()) EndRun();
    // A Ctrl-Break cuts the wait short; the console acts on it next.
    if (pc.keyboard.BreakPending()) return;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    AwaitInput(static_cast<int>(left));
  }
}

void CursesFrontEnd::Bell(Pc&) {
  if (!gone_) beep();
}

void RestoreAtExit() {
  if (gOpen != nullptr) gOpen->Restore();
}

}  // namespace

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::Open(const TerminalSettings& settings,
                                                         std::string& error) {
  if (!isatty(0) || !isatty(1)) {
    error = "standard input and output must be a terminal (or give --keys FILE)";
    return nullptr;
  }
  return OpenDevice(settings, TerminalDevice{}, error);
}

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::OpenDevice(const TerminalSettings& settings,
                                                               const TerminalDevice& device,
                                                               std::string& error) {
  if (gOpen != nullptr) {
    error = "a terminal is already open";
    return nullptr;
  }
  auto frontEnd = std::make_unique<CursesFrontEnd>();
  if (!frontEnd->Start(settings, device, error)) return nullptr;
  return frontEnd;
}

}  // namespace kurvato
