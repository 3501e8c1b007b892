// The typed-line editor: what the screen shows is what is read, also where the
// line wrapped or scrolled the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::Scenario;

// Checks that editing a typed line keeps the screen, the cursor and the returned string in step,
// even after the text has wrapped or scrolled. Each case places the cursor in a window, writes any
// text that comes before the line, and types the keys in two separate scenarios. The first gets no
// Enter, so the half-typed line can be inspected on the screen; the second gets Enter and yields
// the string.
struct LineCase {
  const char* what;
  TextWindow window;
  CellPos start;       // relative to the window
  const char* before;  // written before the line is read
  std::string keys;
  std::string line;
  std::vector<std::pair<int, std::string>> rows;  // absolute row, its text
  CellPos cursor;                                 // absolute
};

// The digits repeat from 0 to 9, so Digits(12) is "012345678901" and a shifted or lost character
// shows up in a comparison.
std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + i % 10));
  return s;
}

TEST(ConsoleReadLine, ScreenShowsWhatIsRead) {
  const TextWindow whole{1, 1, 80, 25};
  const TextWindow topRow{1, 1, 80, 1};  // where the file name prompts are typed
  // These 39 characters leave columns 40 to 80, room for 41 more. Of 45 typed digits the last four
  // wrap and scroll the only row away; seven backspaces leave 38, and the x then ends in column
  // 78. The string must outlive the table, which keeps only a pointer to it.
  const std::string prompt39 = "Enter filename (d:xxxxxxxx.xxx) 1234567";
  const LineCase cases[] = {
      {"backspace within a row", whole, {1, 2}, "", "abc{BS}d", "abd", {{2, "abd"}}, {4, 2}},
      {"backspace back over the wrap",
       whole,
       {75, 2},
       "",
       "12345678{BS}{BS}{BS}{BS}{BS}9",
       "1239",
       {{2, std::string(74, ' ') + "1239"}, {3, ""}},
       {79, 2}},
      {"backspace to the last column of the earlier row",
       whole,
       {75, 2},
       "",
       "1234567{BS}{BS}",
       "12345",
       {{2, std::string(74, ' ') + "12345"}, {3, ""}},
       {80, 2}},
      {"escape over the wrap",
       whole,
       {75, 2},
       "",
       "12345678{Esc}",
       "",
       {{2, ""}, {3, ""}},
       {75, 2}},
      {"the wrap scrolled the window: the earlier row moved up",
       whole,
       {75, 25},
       "",
       "12345678{BS}{BS}{BS}{BS}{BS}9",
       "1239",
       {{24, std::string(74, ' ') + "1239"}, {25, ""}},
       {79, 24}},
      {"a one-row window gets its scrolled row back",
       topRow,
       {1, 1},
       prompt39.c_str(),
       Digits(45) + "{BS}{BS}{BS}{BS}{BS}{BS}{BS}x",
       Digits(38) + "x",
       {{1, prompt39 + Digits(38) + "x"}},
       {79, 1}},
      {"escape in a one-row window after two wraps",
       topRow,
       {1, 1},
       prompt39.c_str(),
       Digits(130) + "{Esc}ab",
       "ab",
       {{1, prompt39 + "ab"}},
       {42, 1}},
      {"a tab stays in the line and shows as a blank",
       whole,
       {1, 2},
       "",
       "1{Tab}2.5",
       "1\t2.5",
       {{2, "1 2.5"}},
       {6, 2}},
      {"backspace takes the tab back", whole, {1, 2}, "", "1{Tab}{BS}2", "12", {{2, "12"}}, {3, 2}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto start = [&](Scenario& sc) -> Console& {
      Console& con = sc.pc().console;
      // The window comes first because the start position is relative to it; the text written next
      // moves the cursor to where the line begins.
      con.SetWindow(c.window.left, c.window.top, c.window.right, c.window.bottom);
      con.GotoXY(c.start.column, c.start.row);
      con.Write(c.before);
      return con;
    };
    // The screen and the cursor while the line is still being typed...
    Scenario typing(SoftwareRealBuild());
    Console& con = start(typing);
    typing.Type(c.keys);
    // Without Enter the read runs out of keys and throws, leaving the screen and cursor as the
    // last key left them.
    EXPECT_THROW(con.ReadLine(), InputExhausted);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(typing.Row(row), text) << typing.Dump();
    EXPECT_EQ(con.CursorCell().column, c.cursor.column);
    EXPECT_EQ(con.CursorCell().row, c.cursor.row);
    // ...and the line that Enter then gives.
    Scenario entered(SoftwareRealBuild());
    Console& enteredCon = start(entered);
    // A fresh scenario is needed, since the first one was abandoned in the middle of its line.
    entered.Type(c.keys + "{Enter}");
    EXPECT_EQ(enteredCon.ReadLine(), c.line);
  }
}

}  // namespace
}  // namespace kurvato
