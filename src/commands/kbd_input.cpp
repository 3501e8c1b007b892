#include "commands/kbd_input.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/number_forms.h"
#include "core/number_reader.h"
#include "pc/pc_key.h"
#include "session/entry_prompts.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

// HaveData follows the count however the command is left, Escape included.
class HaveDataFollowsCount {
 public:
  HaveDataFollowsCount(Workspace& ws, const std::int16_t& NumPoints)
      : ws_(ws), NumPoints_(NumPoints) {}
  HaveDataFollowsCount(const HaveDataFollowsCount&) = delete;
  HaveDataFollowsCount& operator=(const HaveDataFollowsCount&) = delete;
  ~HaveDataFollowsCount() { ws_.HaveData = NumPoints_ != 0; }

 private:
  Workspace& ws_;
  const std::int16_t& NumPoints_;
};

// The sequence letter, or 0 for Escape.
char AskSequence(Session& s) {
  constexpr char kLetters[] = {'A', 'M', 'Q', key::kEsc};
  for (;;) {
    if (std::optional<char> letter =
            AskLetterOnce(s, "[A]utomatic=C/R, [M]anual point sequence, or [Q]uit! ",
                          std::string_view(kLetters, sizeof kLetters), 'A', key::kEsc)) {
      return *letter == key::kEsc ? 0 : *letter;
    }
  }
}

void AskPoint(Session& s, PointArray& X, PointArray& Fx, std::int16_t p) {
  std::string n = WholeNumber(p);
  AskValue(s, "Enter  X[" + n + "] = ", X[p], LineRest::kDiscard);
  AskValue(s, "Enter Fx[" + n + "] = ", Fx[p], LineRest::kDiscard);
}

// A key that can begin a number.
bool BeginsNumber(std::uint8_t code) {
  return (code >= '0' && code <= '9') || code == '+' || code == '-';
}

// Whether a typed line is a row of two columns pasted from a spreadsheet: its
// first token is followed by a Tab.
bool IsPastedRow(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= ' ') ++start;
  std::size_t end = start;
  while (end < line.size() && static_cast<unsigned char>(line[end]) > ' ') ++end;
  return end > start && end < line.size() && line[end] == key::kTab;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A pasted row from a spreadsheet that writes decimal commas (-3,5 and 15,56):
// where the row holds no period, a comma between two digits is its decimal
// point. Typed numbers keep the number rules.
std::string WithDecimalPoints(std::string row) {
  if (!IsPastedRow(row) || row.find('.') != std::string::npos) return row;
  for (std::size_t i = 1; i + 1 < row.size(); ++i) {
    if (row[i] == ',' && IsDigit(row[i - 1]) && IsDigit(row[i + 1])) row[i] = '.';
  }
  return row;
}

// A point of the automatic sequence. A line whose X is followed by a Tab is a
// row of two columns pasted from a spreadsheet: its F(x) is taken from the
// same line, where the line shows it, without a prompt of its own. Any other
// line is read as at every prompt of this command, the rest after the number
// discarded. True for a row of columns.
bool AskAutomaticPoint(Session& s, PointArray& X, PointArray& Fx, std::int16_t p) {
  Console& con = s.con();
  std::string n = WholeNumber(p);
  auto row = static_cast<std::uint8_t>(con.WhereY());
  bool columns = false;
  for (;;) {
    con.Write("Enter  X[" + n + "] = ");
    con.ClearToEndOfLine();
    s.input.ReplaceRest(WithDecimalPoints(s.input.Rest()));
    bool ok = PromptReal(s, X[p], LineRest::kKeep);
    columns = ok && !s.input.AtLineStart() && s.input.Peek() == key::kTab;
    if (!columns) DiscardRestOfLine(s.input);
    if (ok) break;
    BeepAt(s, 1, row);
  }
  if (columns) {
    if (PromptReal(s, Fx[p], LineRest::kDiscard)) return true;
    // A bad F(x) is asked for as a typed one is.
    BeepAt(s, 1, static_cast<std::uint8_t>(con.WhereY()));
  }
  AskValue(s, "Enter Fx[" + n + "] = ", Fx[p], LineRest::kDiscard);
  return columns;
}

void AutomaticSequence(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints) {
  Console& con = s.con();
  NumPoints = 0;
  char answer = 'Y';
  while (answer != 'N' && NumPoints < kMaxPoints) {
    ++NumPoints;
    bool columns = AskAutomaticPoint(s, X, Fx, NumPoints);
    int row = con.WhereY();
    for (;;) {
      con.Write("Enter More Data Y/N? ");
      std::uint8_t code = con.ReadCharKey();
      if (columns && BeginsNumber(code)) {
        // After a pasted row, the next row's first key: more data, and the
        // key is the start of the next X.
        s.pc.keyboard.Unread(code);
        answer = 'Y';
        break;
      }
      answer = code == key::kEnter ? 'Y' : code == key::kEsc ? 'N' : UpperKey(code);
      if (answer == 'Y' || answer == 'N') break;
      con.GotoXY(1, row);
    }
    // The next point's prompt is written over the question.
    con.GotoXY(1, row);
  }
  con.DeleteLine();
}

void ManualSequence(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints) {
  Console& con = s.con();
  con.WriteLine("CAUTION: Points can be entered in any order 1,2,4,3,6,5....but");
  con.WriteLine("make sure that all points between the first and last are input");
  con.WriteLine();
  int entries = 0;
  for (;;) {
    std::int16_t p =
        AskPointNumber(s, "Enter point number or 0 to stop: ", kMaxPoints, LineRest::kDiscard);
    if (p == 0) break;
    if (p > NumPoints) NumPoints = p;
    ++entries;
    AskPoint(s, X, Fx, p);
  }
  // Counts only: 1, 2, 2 warns of one point although none is missing, and
  // 1, 3, 3 does not warn although point 2 is.
  if (entries != NumPoints) {
    con.WriteLine("CAUTION: You have left " + WholeNumber(std::abs(NumPoints - entries)) +
                  " points undefined");
    con.WriteLine("Use [E]dit to insure that no points are left undefined");
  }
}

}  // namespace

void KbdInput(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints) {
  Console& con = s.con();
  NumPoints = 0;
  HaveDataFollowsCount follow(s.ws, NumPoints);
  con.ClearScreen();
  char sequence = AskSequence(s);
  if (sequence == 0) return;
  con.WriteChar(static_cast<std::uint8_t>(sequence));
  con.WriteLine();
  if (sequence == 'A') AutomaticSequence(s, X, Fx, NumPoints);
  if (sequence == 'M') ManualSequence(s, X, Fx, NumPoints);
  con.WriteLine();
  con.WriteLine("Total points entered = " + WholeNumber(NumPoints));
}

}  // namespace kurvato
