#include "platform/console.h"

#include "platform/pc.h"
#include "platform/program_end.h"

namespace kurvato {

Console::Console(Pc& pc) : pc_(pc) {
  screen_.Fill(Cell{' ', kStartAttr});
}

// With direct video on, text changes only the cells, even in graphics mode.
bool Console::ToVideo() const {
  return !directVideo_ && pc_.video.InGraphicsMode();
}

// The attribute and window are reset before ClearScreen, which blanks the current window in the
// current attribute.
void Console::SetTextMode(TextMode mode) {
  pc_.video.LeaveGraphics();
  directVideo_ = true;
  lastMode_ = mode;
  attr_ = kStartAttr;
  window_ = TextWindow{};
  ClearScreen();
}

void Console::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  window_ = TextWindow{left, top, right, bottom};
  x_ = left;
  y_ = top;
}

void Console::ClearScreen() {
  Cell blank{' ', attr_};
  for (int r = window_.top; r <= window_.bottom; ++r) {
    for (int c = window_.left; c <= window_.right; ++c) screen_.At({c, r}) = blank;
  }
  if (ToVideo()) {
    pc_.video.FillTextCells({window_.left, window_.top}, {window_.right, window_.bottom}, attr_);
  }
  x_ = window_.left;
  y_ = window_.top;
}

void Console::ClearToEndOfLine() {
  for (int c = x_; c <= window_.right; ++c) screen_.At({c, y_}) = Cell{' ', attr_};
  if (ToVideo()) pc_.video.FillTextCells({x_, y_}, {window_.right, y_}, attr_);
}

// Rows are copied from the cursor downwards, so each is read before it is overwritten. LineFeed
// scrolls the whole window by calling this with the cursor on the top row.
void Console::DeleteLine() {
  for (int r = y_; r < window_.bottom; ++r) {
    for (int c = window_.left; c <= window_.right; ++c) screen_.At({c, r}) = screen_.At({c, r + 1});
  }
  for (int c = window_.left; c <= window_.right; ++c) {
    screen_.At({c, window_.bottom}) = Cell{' ', attr_};
  }
  if (ToVideo()) pc_.video.ScrollTextUp({window_.left, y_}, {window_.right, window_.bottom}, attr_);
}

void Console::GotoXY(int column, int row) {
  int x = window_.left + column - 1;
  int y = window_.top + row - 1;
  if (column < 1 || row < 1 || x > window_.right || y > window_.bottom) return;
  x_ = x;
  y_ = y;
}

// Bits 0-3 are the text colour, 4-6 the background and 7 the blink. With attr_ = 0x17, colour 12 +
// kBlink (0x8C) gives 0x10 | 0x8C = 0x9C; a colour without kBlink stops the blinking.
void Console::TextColor(int c) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (c & 0x8F));
}

void Console::TextBackground(int c) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((c & 0x07) << 4));
}

// The echo uses Put because Write would enter this check again.
void Console::CheckBreak() {
  if (!pc_.keyboard.TakeBreak()) return;
  pc_.keyboard.Clear();
  Put('^');
  Put('C');
  Put('\r');
  Put('\n');
  throw ProgramEnd{kExitCtrlBreak, std::nullopt};
}

void Console::LineFeed() {
  if (y_ < window_.bottom) {
    ++y_;
    return;
  }
  int saveY = y_;
  y_ = window_.top;
  DeleteLine();
  y_ = saveY;
}

void Console::Put(std::uint8_t c) {
  switch (c) {
    case key::kBell:
      pc_.frontEnd.Bell(pc_);
      return;
    case key::kBackspace:
      if (x_ > window_.left) --x_;
      return;
    case '\n':
      LineFeed();
      return;
    case '\r':
      x_ = window_.left;
      return;
    default:
      break;
  }
  screen_.At({x_, y_}) = Cell{c, attr_};
  if (ToVideo()) pc_.video.DrawTextCell({x_, y_}, c, attr_);
  // The wrap comes as soon as the last column is filled, so a character in the bottom right cell
  // scrolls the window at once.
  if (++x_ > window_.right) {
    x_ = window_.left;
    LineFeed();
  }
}

void Console::WriteChar(std::uint8_t c) {
  CheckBreak();
  Put(c);
}

void Console::Write(std::string_view text) {
  CheckBreak();
  for (char c : text) Put(static_cast<std::uint8_t>(c));
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Put('\r');
  Put('\n');
}

std::uint8_t Console::ReadKey() {
  WaitForKeyAvailable();
  return pc_.keyboard.PopCode();
}

std::uint8_t Console::ReadCharKey() {
  for (;;) {
    std::uint8_t c = ReadKey();
    if (c != 0) return c;
    ReadKey();  // the scan code of an extended key
  }
}

// A pending break counts as a key, so a caller that polls goes on to a read, where CheckBreak acts
// on it.
bool Console::KeyPressed() {
  if (!pc_.keyboard.HasCode()) pc_.frontEnd.PollKeys(pc_);
  return pc_.keyboard.HasCode() || pc_.keyboard.BreakPending();
}

void Console::WaitForKeyAvailable() {
  CheckBreak();
  while (!pc_.keyboard.HasCode()) {
    pc_.frontEnd.WaitForKey(pc_);
    CheckBreak();
  }
}

std::string Console::ReadLine() {
  std::string line;
  for (;;) {
    std::uint8_t c = ReadCharKey();
    if (c == key::kEnter) {
      WriteLine();
      return line;
    }
    if (c == key::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        Write("\b \b");
      }
    } else if (c == key::kEsc) {
      for (; !line.empty(); line.pop_back()) Write("\b \b");
    } else if ((c >= ' ' || c == key::kCtrlZ) && line.size() < kMaxTypedLine) {
      // Other control keys have no place in a typed line and are ignored.
      line.push_back(static_cast<char>(c));
      Put(c);
    }
  }
}

void Console::Delay(int milliseconds) {
  CheckBreak();
  pc_.frontEnd.Delay(pc_, milliseconds);
}

void Console::BlankCellsForGraphics() {
  screen_.Fill(Cell{' ', 0x00});
}

}  // namespace kurvato
