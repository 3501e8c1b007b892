#include "session/screens.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <string>
#include <string_view>

#include "core/number_forms.h"

namespace kurvato {
namespace {

// Where the screens put things. The menu line (and Graph's options line)
// is a one-row window on the top row; the return prompt a window of 30
// columns on the last row, and messages for it the row above.
constexpr int kTopRow = 1;
constexpr int kMessageRow = kScreenRows - 1;
constexpr int kPromptRow = kScreenRows;
constexpr int kPromptColumns = 30;
constexpr int kVersionColumn = 22, kVersionRow = 10;
constexpr int kNoticeColumn = 7, kNoticeRow = 11;

// The cursor shapes DetectDisplay sets, in scan lines from the cell's top:
// the colour shape runs past the bottom of every cell, a full block.
constexpr int kCursorTop = 0, kMonoCursorEnd = 6, kColourCursorEnd = 19;

// 77 characters: the line has to stay under 80, the width of the one-row window MenuScreen writes
// it in.
constexpr std::string_view kMenuLine =
    "KbdInput FileInput Edit LsqFit Graph Zap Save Interpolate Print Help Dir Quit";

// The menu screen's one-line notice: 69 characters.
constexpr std::string_view kMenuNotice =
    "Least-squares polynomials of order 1 to 14, through up to 300 points.";
static_assert(kMenuNotice.size() == 69);

// The start-up notice, in its groups of 3, 1, 2, 5 and 4 lines.
constexpr std::array<std::string_view, 3> kNoticeHead{
    "  Kurvato  -  interactive least-squares curve fitting",
    "  Type or read up to 300 points, view and edit them, smooth them, and fit",
    "  a polynomial of order 1 to 14; read it off a report, a typed X or a plot.",
};
constexpr std::array<std::string_view, 1> kNoticeSave{
    "  Save your data often with the Save command: a run keeps nothing by itself.",
};
constexpr std::array<std::string_view, 2> kNoticeHelp{
    "  Press H at the command menu for the help file KURVATO.HLP, which explains",
    "  every command, the data file format and the options of both programs.",
};
constexpr std::array<std::string_view, 5> kNoticeUse{
    "  Commands are single letters from the menu line on row 1:",
    "  K  type points      F  read a data file   E  view and edit the points",
    "  L  least-squares    G  plot               Z  smooth     S  save to a file",
    "  I  interpolate      P  print the report   D  directory  Q  quit",
    "  Enter or Esc brings the menu back; Ctrl-C ends the program at once.",
};
constexpr std::array<std::string_view, 4> kNoticeSign{
    "                          Kurvato is free software: use it, share it,",
    "                          and tell us what you fitted with it.",
    "                          The Kurvato developers",
    "                          kurvato@kurvato.example",
};

template <std::size_t N>
void WriteGroup(Console& con, const std::array<std::string_view, N>& lines) {
  for (std::string_view line : lines) con.WriteLine(line);
}

void WriteBar(Console& con) {
  con.Write(std::string(kScreenColumns, static_cast<char>(219)));
}

}  // namespace

long long FreeMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  long long kb = 0;
  std::string unit;
  // Reads name, number and unit as a triple, so each line up to the wanted one needs all three;
  // "MemAvailable: 2048 kB" gives 2097152. When the file cannot be opened or the field is not
  // found, the count of free physical pages serves instead, and 0 if sysconf reports nothing
  // usable.
  while (meminfo >> name >> kb >> unit) {
    if (name == "MemAvailable:") return kb * 1024;
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}

void MenuScreen(Session& s) {
  Console& con = s.con();
  con.SetTextMode(TextMode::kColor80);
  con.SetWindow(1, 1, kScreenColumns, kScreenRows);
  con.ClearScreen();
  con.GotoXY(kVersionColumn, kVersionRow);
  con.Write("Kurvato Ver:");
  con.Write(FixedPoint(s.build.version, 4, 2));
  con.Write(" Free Memory = ");
  con.Write(WholeNumber(FreeMemoryBytes()));
  con.WriteLine(" bytes");
  con.GotoXY(kNoticeColumn, kNoticeRow);
  con.WriteLine(kMenuNotice);
  con.GotoXY(1, kTopRow);
  con.SetWindow(1, kTopRow, kScreenColumns, kTopRow);
  if (s.ws.ColorDisplay) {
    con.TextColor(colour::kWhite);
    con.TextBackground(colour::kBlue);
  }
  con.Write(kMenuLine);
  con.GotoXY(1, kTopRow);
}

void WorkScreen(Session& s) {
  Console& con = s.con();
  con.ClearScreen();
  if (s.ws.ColorDisplay) {
    con.TextColor(colour::kYellow);
    con.TextBackground(colour::kBlack);
  }
  con.SetWindow(1, 1, kScreenColumns, kScreenRows);
  con.ClearScreen();
}

void FarewellScreen(Session& s) {
  Console& con = s.con();
  con.ClearScreen();
  con.SetWindow(1, 1, kScreenColumns, kScreenRows);
  if (s.ws.ColorDisplay) {
    con.TextBackground(colour::kBlack);
    con.TextColor(colour::kWhite);
  }
  con.ClearScreen();
}

void TopLineScreen(Session& s) {
  Console& con = s.con();
  WorkScreen(s);
  con.ClearScreen();
  con.SetWindow(1, kTopRow, kScreenColumns, kTopRow);
  if (s.ws.ColorDisplay) {
    con.TextColor(colour::kWhite);
    con.TextBackground(colour::kBlue);
  } else {
    con.SetTextMode(TextMode::kBlackWhite80);
  }
}

void NoticeScreen(Session& s) {
  Console& con = s.con();
  InstallTerminationHandler(s);
  WorkScreen(s);
  con.ClearScreen();
  // The 15 text lines, two bars and six line ends below take at most 23 rows, so the notice stays
  // clear of the return prompt on row 25. A longer group would use up that margin.
  WriteBar(con);
  con.WriteLine();
  WriteGroup(con, kNoticeHead);
  con.WriteLine();
  WriteGroup(con, kNoticeSave);
  con.WriteLine();
  WriteGroup(con, kNoticeHelp);
  con.WriteLine();
  WriteGroup(con, kNoticeUse);
  con.WriteLine();
  WriteGroup(con, kNoticeSign);
  con.WriteLine();
  WriteBar(con);
  ReturnPrompt(s);
}

void ReturnPrompt(Session& s) {
  Console& con = s.con();
  con.WriteLine();
  con.GotoXY(1, kPromptRow);
  con.SetWindow(1, kPromptRow, kPromptColumns, kPromptRow);
  if (s.ws.ColorDisplay) con.TextColor(colour::kLightRed);
  con.Write("HIT RETURN FOR COMMAND MENU");
}

void MessageAboveReturnPrompt(Session& s, const std::string& message) {
  Console& con = s.con();
  con.SetWindow(1, 1, kScreenColumns, kScreenRows);
  con.GotoXY(1, kMessageRow);
  con.ClearToEndOfLine();
  con.Write(message.substr(0, kScreenColumns - 1));
  ReturnPrompt(s);
}

void NoDataError(Session& s) {
  Console& con = s.con();
  con.GotoXY(1, kTopRow);
  con.ClearToEndOfLine();
  con.Write("ERROR: You must first enter X and F(x) data ");
}

void BeepAt(Session& s, std::uint8_t column, std::uint8_t row) {
  Console& con = s.con();
  con.Write(kDoubleBell);
  con.GotoXY(column, row);
}

std::optional<std::uint8_t> PauseBeforeRow(Session& s, int i) {
  constexpr int kRowsPerPage = 21;
  if (i % kRowsPerPage != 0) return std::nullopt;
  Console& con = s.con();
  con.Write("HIT RETURN FOR MORE");
  std::uint8_t key = con.ReadCharKey();
  con.GotoXY(1, con.WhereY());
  return key;
}

void DetectDisplay(Session& s, bool& ColorDisplay) {
  if ((s.pc.initialVideoBits & 3) == 3) {
    ColorDisplay = false;
    s.pc.cursorStart = kCursorTop;
    s.pc.cursorEnd = kMonoCursorEnd;
  } else {
    ColorDisplay = true;
    s.pc.cursorStart = kCursorTop;
    s.pc.cursorEnd = kColourCursorEnd;
  }
}

}  // namespace kurvato
