#include "front_ends/terminal/terminal_front_end.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

#include "core/program_end.h"
#include "front_ends/terminal/block_picture.h"
#include "front_ends/terminal/cell_painter.h"
#include "front_ends/terminal/character_set.h"
#include "front_ends/terminal/curses_keys.h"
#include "front_ends/terminal/key_decoder.h"
#include "front_ends/terminal/kitty_image.h"
#include "front_ends/terminal/picture_output.h"
#include "front_ends/terminal/picture_updates.h"
#include "front_ends/terminal/terminal_description.h"
#include "front_ends/terminal/terminal_query.h"
#include "front_ends/terminal/terminal_signals.h"
#include "pc/pc.h"
#include "pc/pc_colours.h"
#include "pc/screen_render.h"
#include "pc/screen_text.h"

namespace kurvato {
namespace {

// Short enough that Esc on its own answers at once, long enough for the
// escape sequences of a terminal across a slow link.
constexpr int kEscDelayMilliseconds = 25;
constexpr int kCtrlL = 12;
// Terminals answer the question at once; one that stays silent costs this
// much at start-up.
constexpr int kQueryMilliseconds = 200;
// How long a terminal asked to grow has to do so, and how often its size is
// looked at meanwhile (a resize also cuts the look short with SIGWINCH).
constexpr int kGrowMilliseconds = 500;
constexpr int kGrowLookMilliseconds = 20;

using Clock = std::chrono::steady_clock;
using Moment = PictureUpdates::Moment;
using Step = PictureUpdates::Step;

class CursesFrontEnd;
CursesFrontEnd* gOpen = nullptr;  // for the exit-time restore
bool gExitHookSet = false;

void RestoreAtExit();

std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

class CursesFrontEnd final : public TerminalFrontEnd {
 public:
  ~CursesFrontEnd() override { Restore(); }

  bool Start(const TerminalSettings& settings, const TerminalDevice& device, std::string& error);

  void WaitForKey() override;
  void PollKeys() override;
  void Delay(int milliseconds) override;
  void Bell() override;
  bool HasColour() const override { return depth_ != ColourDepth::kMono; }
  PictureProtocol Pictures() const override { return protocol_; }
  void Close(const Pc& pc) override;

  // Gives the terminal back; safe to call more than once.
  void Restore();

 private:
  void EndCurses();
  bool TooSmall() const { return COLS < kScreenColumns || LINES < kScreenRows; }
  void Present(const Pc& pc, Moment moment);
  void PresentGraphics(const Pc& pc, Moment moment);
  void PaintText(const Pc& pc);
  void PaintCells(const TextScreen& screen);
  void PaintBlocks(const Pc& pc);
  void PaintBlank();
  void PaintTooSmallNotice();
  void PutCell(int row, int column, const CellLook& look);
  void ShowCursor(bool visible);
  // Asks the terminal what it shows, before the library takes it over; only
  // a terminal known to answer is asked.
  void ChoosePictures(const TerminalDevice& device, bool answersQueries);
  // The cell size in pixels and the picture's place, for the terminal's size now.
  void MeasureCells();
  // A terminal smaller than the PC screen is asked to take its size (xterm's
  // window manipulation, which xterm-like terminals honour where allowed) and
  // given a moment to do so; one that does not shows the notice.
  void AskToGrow();
  void SendPicture(const Pc& pc);
  // Removes a picture the terminal shows; nothing when it shows none.
  void TakePictureAway();
  // Bytes straight to the terminal, after what the library has written.
  void WriteToTerminal(std::string_view bytes);
  // Milliseconds until a picture held back may go; -1 when none is held back.
  int UntilHeldPicture() const;
  void PresentHeldPicture(const Pc& pc);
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
  CharacterSet charset_ = CharacterSet::kUtf8;
  bool braille_ = true;
  std::string lineDrawing_;  // the terminal's acsc
  ColourPairs pairs_{0};
  CursesKeys keys_;
  KeyDecoder decoder_;
  std::deque<PcKey> held_;
  bool resized_ = false;
  // What the library's cells hold, so that an unchanged screen costs nothing.
  enum class Layer { kUnknown, kText, kBlocks, kBlank };
  Layer layer_ = Layer::kUnknown;
  std::array<Cell, kScreenColumns * kScreenRows> painted_{};
  std::vector<BlockCell> paintedBlocks_;
  int cursorVisibility_ = -1;
  // The graphics screen.
  PictureProtocol protocol_ = PictureProtocol::kBlocks;
  TerminalReplies replies_;
  PictureGeometry geometry_;
  PictureUpdates updates_;
  bool pictureShown_ = false;  // a kitty or sixel picture is on the terminal
  bool pictureHeld_ = false;   // the last presentation held a new picture back
};

bool CursesFrontEnd::Start(const TerminalSettings& settings, const TerminalDevice& device,
                           std::string& error) {
  settings_ = settings;
  charset_ = UseLocaleCharacters();
  decoder_ = KeyDecoder(charset_);
  inputFd_ = device.inputFd;
  termios saved{};
  if (tcgetattr(inputFd_, &saved) != 0) {
    error = "the input is not a terminal";
    return false;
  }
  const char* type = device.type.empty() ? nullptr : device.type.c_str();
  const char* typeName = type ? type : std::getenv("TERM");
  const TerminalDescription description = DescribeTerminal(type, device.outputFd);
  if (std::optional<std::string> refusal = Refusal(description, typeName ? typeName : "")) {
    error = *refusal;
    return false;
  }
  ChoosePictures(device, AnswersQueries(description));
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
  screen_ = newterm(type, out_, in_);
  if (screen_ == nullptr) {
    error = std::string("unknown terminal type ") + (typeName ? typeName : "(TERM is not set)");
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
  MeasureCells();
  lineDrawing_ = Capability("acsc");
  // The Linux console's fonts have no braille.
  braille_ = charset_ == CharacterSet::kUtf8 && !std::string_view(termname()).starts_with("linux");

  if (settings.forceMono || !has_colors() || start_color() != OK || COLORS < 8) {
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
  // A crash leaves no picture standing over the normal screen.
  if (protocol_ == PictureProtocol::kKitty) reset = KittyDelete() + reset;
  if (!TerminalSignals::Install(inputFd_, saved, reset)) {
    error = "cannot watch for signals";
    Restore();
    return false;
  }
  gOpen = this;
  if (!gExitHookSet) gExitHookSet = std::atexit(RestoreAtExit) == 0;
  AskToGrow();
  return true;
}

void CursesFrontEnd::ChoosePictures(const TerminalDevice& device, bool answersQueries) {
  const char* term = device.type.empty() ? std::getenv("TERM") : device.type.c_str();
  const TerminalEnvironment env = EnvironmentFromVariables(std::getenv("TMUX"), term);
  if (answersQueries && WorthAsking(settings_.graphics, env, term ? term : "")) {
    replies_ =
        ParseTerminalReplies(QueryTerminal(device.inputFd, device.outputFd, kQueryMilliseconds));
  }
  protocol_ = ProtocolFor(settings_.graphics, env, replies_);
}

void CursesFrontEnd::MeasureCells() {
  WindowSize window{COLS, LINES, 0, 0};
  winsize size{};
  if (ioctl(fileno(out_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    window = {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
  }
  geometry_ = PictureGeometryFor(CellSizeFor(window, replies_), LINES, settings_.aspect43);
}

void CursesFrontEnd::AskToGrow() {
  if (!TooSmall()) return;
  // Where the terminal is already wider or taller than the PC screen, it stays so.
  const int columns = std::max(COLS, kScreenColumns);
  const int rows = std::max(LINES, kScreenRows);
  WriteToTerminal("\x1b[8;" + std::to_string(rows) + ';' + std::to_string(columns) + 't');
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kGrowMilliseconds);
  for (;;) {
    winsize size{};
    if (ioctl(fileno(out_), TIOCGWINSZ, &size) == 0 && size.ws_col >= kScreenColumns &&
        size.ws_row >= kScreenRows) {
      resizeterm(size.ws_row, size.ws_col);
      MeasureCells();
      return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0 || gone_) return;
    // No descriptor: the wait ends at the look's time or at a signal.
    poll(nullptr, 0, static_cast<int>(std::min<long long>(left, kGrowLookMilliseconds)));
  }
}

void CursesFrontEnd::EndCurses() {
  if (closed_) return;
  closed_ = true;
  set_term(screen_);
  if (pictureShown_ && !gone_) {
    // The picture belongs to the program's screen, not to the shell's.
    TakePictureAway();
    wrefresh(stdscr);
  }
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
    const std::string text = Recoded(FinalScreenText(pc.console.Screen()), charset_);
    std::fputs(text.c_str(), out_);
    std::fflush(out_);
  }
  Restore();
}

void CursesFrontEnd::Present(const Pc& pc, Moment moment) {
  pictureHeld_ = false;
  if (gone_) return;
  if (TooSmall()) {
    TakePictureAway();
    PaintTooSmallNotice();
  } else if (pc.video.InGraphicsMode() && pc.video.Mode() != nullptr) {
    PresentGraphics(pc, moment);
    return;
  } else {
    TakePictureAway();
    PaintText(pc);
  }
  wrefresh(stdscr);
}

// While a graphics mode is on, the picture is all there is: the console text
// on the graphics screen is part of it, and the PC shows no text cursor.
void CursesFrontEnd::PresentGraphics(const Pc& pc, Moment moment) {
  ShowCursor(false);
  if (protocol_ == PictureProtocol::kBlocks) {
    const Step step = updates_.Consider(moment, Clock::now(), pc.video, pc.console.Screen());
    if (step == Step::kSend) PaintBlocks(pc);
    wrefresh(stdscr);
    pictureHeld_ = step == Step::kLater;
    if (step == Step::kSend) updates_.Sent(Clock::now());
    return;
  }
  // The library keeps blanks under the picture and so never draws over it.
  PaintBlank();
  wrefresh(stdscr);
  const Step step = updates_.Consider(moment, Clock::now(), pc.video, pc.console.Screen());
  pictureHeld_ = step == Step::kLater;
  if (step != Step::kSend) return;
  SendPicture(pc);
  updates_.Sent(Clock::now());
}

void CursesFrontEnd::SendPicture(const Pc& pc) {
  std::string bytes = "\x1b[H" + PictureImage(pc.video, protocol_, geometry_);
  // Back to where the library believes the cursor is (a sixel picture moves it).
  int row = 0, column = 0;
  getyx(curscr, row, column);
  if (row >= 0 && column >= 0) {
    bytes += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  }
  WriteToTerminal(bytes);
  pictureShown_ = true;
}

void CursesFrontEnd::TakePictureAway() {
  updates_.Forget();
  if (!pictureShown_) return;
  pictureShown_ = false;
  if (protocol_ == PictureProtocol::kKitty) {
    WriteToTerminal(KittyDelete());
  } else {
    // Clearing the screen is what removes a sixel picture; the next refresh
    // clears it and draws every cell again.
    clearok(curscr, TRUE);
    layer_ = Layer::kUnknown;
  }
}

void CursesFrontEnd::WriteToTerminal(std::string_view bytes) {
  std::fflush(out_);
  const int fd = fileno(out_);
  while (!bytes.empty() && !gone_) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      gone_ = true;
    }
  }
}

void CursesFrontEnd::ShowCursor(bool visible) {
  if (cursorVisibility_ == (visible ? 1 : 0)) return;
  cursorVisibility_ = visible ? 1 : 0;
  curs_set(cursorVisibility_);
}

void CursesFrontEnd::PaintText(const Pc& pc) {
  PaintCells(pc.console.Screen());
  CellPos cursor = pc.console.CursorCell();
  ShowCursor(true);
  wmove(stdscr, cursor.row - 1, cursor.column - 1);
}

void CursesFrontEnd::PaintBlank() {
  if (layer_ == Layer::kBlank) return;
  werase(stdscr);
  // Black as the monitor is where the picture leaves part of the screen free.
  const CellLook black = LookOf(Cell{' ', 0x00}, depth_);
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) PutCell(r, c, black);
  }
  wmove(stdscr, 0, 0);
  layer_ = Layer::kBlank;
}

void CursesFrontEnd::PaintBlocks(const Pc& pc) {
  const Video& video = pc.video;
  const GraphicsModeSpec& mode = *video.Mode();
  const std::array<std::uint32_t, 16> palette = FramebufferPalette(video);
  const GraphicsScreen screen{video.Width(), video.Height(), video.Pixels().data(),
                              &palette,      mode.cellWidth, mode.cellHeight,
                              mode.font,     &video.drawn};
  std::vector<BlockCell> cells = BlockPicture(screen, pc.console.Screen());
  const bool all = layer_ != Layer::kBlocks || paintedBlocks_.size() != cells.size();
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      const std::size_t i = static_cast<std::size_t>(r * kScreenColumns + c);
      if (!all && paintedBlocks_[i] == cells[i]) continue;
      PutCell(r, c, BlockLook(cells[i], depth_));
    }
  }
  paintedBlocks_ = std::move(cells);
  layer_ = Layer::kBlocks;
  wmove(stdscr, 0, 0);
}

void CursesFrontEnd::PaintCells(const TextScreen& screen) {
  const bool all = layer_ != Layer::kText;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      Cell cell = screen.At({c, r});
      Cell& shown = painted_[(r - 1) * kScreenColumns + (c - 1)];
      if (!all && shown == cell) continue;
      shown = cell;
      PutCell(r - 1, c - 1, LookOf(cell, depth_));
    }
  }
  layer_ = Layer::kText;
}

void CursesFrontEnd::PutCell(int row, int column, const CellLook& look) {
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
  const TerminalGlyph glyph = GlyphFor(look.glyph, charset_, braille_, lineDrawing_);
  if (glyph.lineDrawing) attributes |= A_ALTCHARSET;
  wchar_t text[2] = {static_cast<wchar_t>(glyph.ch), L'\0'};
  cchar_t shape;
  setcchar(&shape, text, attributes, pair, nullptr);
  // The bottom-right cell cannot move the cursor on; it is drawn all the same.
  mvwadd_wch(stdscr, row, column, &shape);
}

void CursesFrontEnd::PaintTooSmallNotice() {
  werase(stdscr);
  std::vector<std::string> lines = TooSmallNotice(COLS, LINES);
  for (int i = 0; i < static_cast<int>(lines.size()) && i < LINES; ++i) {
    mvwaddnstr(stdscr, i, 0, lines[i].c_str(), COLS);
  }
  ShowCursor(false);
  layer_ = Layer::kUnknown;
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
    layer_ = Layer::kUnknown;
    MeasureCells();
    updates_.Forget();
    Present(pc, Moment::kWait);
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

// The terminal closed, or the program was told to stop (SIGTERM, SIGQUIT, SIGHUP): the
// program ends as after Quit, so the report is written and the terminal restored.
[[noreturn]] void EndRun() {
  throw ProgramEnd{0, std::nullopt};
}

int CursesFrontEnd::UntilHeldPicture() const {
  if (!pictureHeld_) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(updates_.NextChance() - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

void CursesFrontEnd::PresentHeldPicture(const Pc& pc) {
  if (pictureHeld_ && Clock::now() >= updates_.NextChance()) Present(pc, Moment::kWait);
}

void CursesFrontEnd::WaitForKey() {
  Pc& pc = AttachedPc();
  Present(pc, Moment::kWait);
  for (;;) {
    ReadInput(pc);
    if (gone_ || TerminalSignals::EndRequested()) EndRun();
    if (pc.keyboard.HasCode() || pc.keyboard.BreakPending()) return;
    AwaitInput(UntilHeldPicture());
    PresentHeldPicture(pc);
  }
}

void CursesFrontEnd::PollKeys() {
  Pc& pc = AttachedPc();
  Present(pc, Moment::kPoll);
  ReadInput(pc);
  if (gone_ || TerminalSignals::EndRequested()) EndRun();
}

void CursesFrontEnd::Delay(int milliseconds) {
  Pc& pc = AttachedPc();
  Present(pc, Moment::kWait);
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    ReadInput(pc);
    if (gone_ || TerminalSignals::EndRequested()) EndRun();
    // A Ctrl-Break cuts the wait short; the console acts on it next.
    if (pc.keyboard.BreakPending()) return;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    const int held = UntilHeldPicture();
    AwaitInput(held >= 0 && held < left ? held : static_cast<int>(left));
    PresentHeldPicture(pc);
  }
}

void CursesFrontEnd::Bell() {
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
