#include "pc/console.h"

#include "core/program_end.h"
#include "pc/front_end.h"
#include "pc/keyboard.h"

namespace kurvato {

Console::Console(Video& video, Keyboard& keyboard, FrontEnd& frontEnd)
    : video_(video), keyboard_(keyboard), frontEnd_(frontEnd) {
  screen_.Fill(Cell{' ', kStartAttr});
}

bool Console::ToVideo() const {
  return !directVideo_ && video_.InGraphicsMode();
}

void Console::SetTextMode(TextMode mode) {
  video_.LeaveGraphics();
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
    video_.FillTextCells({window_.left, window_.top}, {window_.right, window_.bottom}, attr_);
  }
  x_ = window_.left;
  y_ = window_.top;
}

void Console::ClearToEndOfLine() {
  for (int c = x_; c <= window_.right; ++c) screen_.At({c, y_}) = Cell{' ', attr_};
  if (ToVideo()) video_.FillTextCells({x_, y_}, {window_.right, y_}, attr_);
}

void Console::DeleteLine() {
  for (int r = y_; r < window_.bottom; ++r) {
    for (int c = window_.left; c <= window_.right; ++c) screen_.At({c, r}) = screen_.At({c, r + 1});
  }
  for (int c = window_.left; c <= window_.right; ++c) {
    screen_.At({c, window_.bottom}) = Cell{' ', attr_};
  }
  if (ToVideo()) video_.ScrollTextUp({window_.left, y_}, {window_.right, window_.bottom}, attr_);
}

void Console::GotoXY(int column, int row) {
  int x = window_.left + column - 1;
  int y = window_.top + row - 1;
  if (column < 1 || row < 1 || x > window_.right || y > window_.bottom) return;
  x_ = x;
  y_ = y;
}

void Console::TextColor(int c) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (c & 0x8F));
}

void Console::TextBackground(int c) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((c & 0x07) << 4));
}

void Console::CheckBreak() {
  if (!keyboard_.TakeBreak()) return;
  keyboard_.Clear();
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
  if (typingLine_) {
    Row& row = scrolledOff_.emplace_back();
    for (int c = window_.left; c <= window_.right; ++c) row[c - 1] = screen_.At({c, window_.top});
  }
  ++scrolls_;
  int saveY = y_;
  y_ = window_.top;
  DeleteLine();
  y_ = saveY;
}

void Console::ScrollBack() {
  for (int r = window_.bottom; r > window_.top; --r) {
    for (int c = window_.left; c <= window_.right; ++c) screen_.At({c, r}) = screen_.At({c, r - 1});
  }
  const Row& row = scrolledOff_.back();
  for (int c = window_.left; c <= window_.right; ++c) screen_.At({c, window_.top}) = row[c - 1];
  scrolledOff_.pop_back();
  --scrolls_;
  if (!ToVideo()) return;
  for (int r = window_.top; r <= window_.bottom; ++r) {
    for (int c = window_.left; c <= window_.right; ++c) {
      const Cell& cell = screen_.At({c, r});
      video_.DrawTextCell({c, r}, cell.ch, cell.attr);
    }
  }
}

void Console::EraseEcho(CellPos echo, long scrollsAtEcho) {
  // The window may have scrolled since the character was echoed: its row moved
  // up by as many rows, and those that left the window are brought back.
  while (echo.row - (scrolls_ - scrollsAtEcho) < window_.top && !scrolledOff_.empty()) {
    ScrollBack();
  }
  CellPos p{echo.column, echo.row - static_cast<int>(scrolls_ - scrollsAtEcho)};
  if (p.row < window_.top) p = {window_.left, window_.top};  // the window changed meanwhile
  screen_.At(p) = Cell{' ', attr_};
  if (ToVideo()) video_.DrawTextCell(p, ' ', attr_);
  x_ = p.column;
  y_ = p.row;
}

void Console::Put(std::uint8_t c) {
  switch (c) {
    case key::kBell:
      frontEnd_.Bell();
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
  if (ToVideo()) video_.DrawTextCell({x_, y_}, c, attr_);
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
  return keyboard_.PopCode();
}

std::uint8_t Console::ReadCharKey() {
  for (;;) {
    std::uint8_t c = ReadKey();
    if (c != 0) return c;
    ReadKey();  // the scan code of an extended key
  }
}

bool Console::KeyPressed() {
  if (!keyboard_.HasCode()) frontEnd_.PollKeys();
  return keyboard_.HasCode() || keyboard_.BreakPending();
}

void Console::WaitForKeyAvailable() {
  CheckBreak();
  while (!keyboard_.HasCode()) {
    frontEnd_.WaitForKey();
    CheckBreak();
  }
}

std::string Console::ReadLine() {
  struct Echo {
    CellPos cell;
    long scrolls;
  };
  std::string line;
  std::vector<Echo> echoes;  // where each character of the line was echoed
  struct Typing {
    Console& con;
    explicit Typing(Console& c) : con(c) { con.typingLine_ = true; }
    ~Typing() {
      con.typingLine_ = false;
      con.scrolledOff_.clear();
    }
  } typing(*this);
  auto eraseLast = [&] {
    CheckBreak();
    EraseEcho(echoes.back().cell, echoes.back().scrolls);
    echoes.pop_back();
    line.pop_back();
  };
  for (;;) {
    std::uint8_t c = ReadCharKey();
    if (c == key::kEnter) {
      WriteLine();
      return line;
    }
    if (c == key::kBackspace) {
      if (!line.empty()) eraseLast();
    } else if (c == key::kEsc) {
      while (!line.empty()) eraseLast();
    } else if ((c >= ' ' || c == key::kTab || c == key::kCtrlZ) && line.size() < kMaxTypedLine) {
      // Other control keys have no place in a typed line and are ignored.
      line.push_back(static_cast<char>(c));
      echoes.push_back({{x_, y_}, scrolls_});
      Put(c == key::kTab ? ' ' : c);
    }
  }
}

void Console::Delay(int milliseconds) {
  CheckBreak();
  frontEnd_.Delay(milliseconds);
}

void Console::BlankCellsForGraphics() {
  screen_.Fill(Cell{' ', 0x00});
}

}  // namespace kurvato
