// The windowed text console: a window on the 80x25 screen, a cursor relative to
// it, the current text attribute, and the two text modes. Writing wraps at the
// window's right edge and scrolls the window when it passes the bottom row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/text_screen.h"
#include "pc/video.h"

namespace kurvato {

class FrontEnd;
class Keyboard;

struct TextWindow {
  int left = 1, top = 1, right = kScreenColumns, bottom = kScreenRows;
};

// PC text colours used by the program.
namespace colour {
inline constexpr int kBlack = 0, kBlue = 1, kLightGrey = 7, kLightBlue = 9, kLightRed = 12,
                     kYellow = 14, kWhite = 15, kBlink = 128;
}

class Console {
 public:
  static constexpr std::size_t kMaxTypedLine = 255;
  static constexpr std::uint8_t kStartAttr = 0x07;

  Console(Video& video, Keyboard& keyboard, FrontEnd& frontEnd);

  // Sets a text mode: clears the screen, makes the window the whole screen and
  // restores the start-up colours. Leaves any graphics mode.
  void SetTextMode(TextMode mode);
  TextMode LastTextMode() const { return lastMode_; }
  void SetDirectVideo(bool on) { directVideo_ = on; }
  bool DirectVideo() const { return directVideo_; }

  // A window outside the screen or inside out is ignored.
  void SetWindow(int left, int top, int right, int bottom);
  const TextWindow& Window() const { return window_; }
  void ClearScreen();
  void ClearToEndOfLine();
  void DeleteLine();
  // Relative to the window; a position outside it is ignored.
  void GotoXY(int column, int row);
  int WhereX() const { return x_ - window_.left + 1; }
  int WhereY() const { return y_ - window_.top + 1; }
  CellPos CursorCell() const { return {x_, y_}; }

  void TextColor(int c);
  void TextBackground(int c);
  std::uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(std::uint8_t a) { attr_ = a; }

  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  void WriteChar(std::uint8_t c);

  // One key code without echo; an extended key gives 0, then its scan code.
  std::uint8_t ReadKey();
  // One key without echo, skipping extended keys: the program gives two-code
  // keys no meaning outside the interpolation cursor.
  std::uint8_t ReadCharKey();
  bool KeyPressed();
  // Waits until a key is available without reading it.
  void WaitForKeyAvailable();
  // A typed line, edited as the console does it: Backspace removes the last
  // character, Esc the whole line, Enter ends it (echoed as a line end). A Tab
  // stays in the line as a separator and is echoed as a blank. Erasing goes
  // back over a row the line wrapped from, scrolled away or not.
  std::string ReadLine();
  void Delay(int milliseconds);

  const TextScreen& Screen() const { return screen_; }
  // Entering a graphics mode blanks the cells: what is drawn on the graphics
  // screen afterwards is only the console text written there.
  void BlankCellsForGraphics();

 private:
  void CheckBreak();
  void Put(std::uint8_t c);
  void LineFeed();
  bool ToVideo() const;
  // Erases the echo of a typed character and puts the cursor in its cell.
  void EraseEcho(CellPos echo, long scrollsAtEcho);
  // Undoes the last scroll of the window made while a line was typed.
  void ScrollBack();

  using Row = std::array<Cell, kScreenColumns>;

  Video& video_;
  Keyboard& keyboard_;
  FrontEnd& frontEnd_;
  TextScreen screen_;
  TextWindow window_;
  int x_ = 1, y_ = 1;  // absolute cursor cell
  std::uint8_t attr_ = kStartAttr;
  TextMode lastMode_ = TextMode::kColor80;
  bool directVideo_ = true;
  long scrolls_ = 0;              // scrolls of the window so far
  bool typingLine_ = false;       // ReadLine is echoing
  std::vector<Row> scrolledOff_;  // the top rows that the typed line scrolled away
};

}  // namespace kurvato
