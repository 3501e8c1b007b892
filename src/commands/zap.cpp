#include "commands/zap.h"

#include "formats/smoothing_messages.h"
#include "numerics/smoothing.h"
#include "pc/pc_key.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

// Asks for the smoothing order until it is 0 or an odd number from 3 to N.
// The number is read from the typed line and the rest of that line is left
// for the next prompt. A token that is not a whole number gets the bells and
// the prompt again on the same row; a refused number first shows the bound
// for 2000 ms in the prompt's place.
std::int16_t AskSmoothOrder(Session& s, std::int16_t N) {
  Console& con = s.con();
  auto promptRow = static_cast<std::uint8_t>(con.WhereY());
  for (;;) {
    con.Write("Enter number of points for moving average smoothing: ");
    std::int16_t M = 0;
    if (!PromptWhole(s, M, LineRest::kKeep)) {
      BeepAt(s, 1, promptRow);
      continue;
    }
    if (M == 0) return 0;
    if (!AcceptedSmoothOrder(M, N)) {
      BeepAt(s, 1, promptRow);
      con.DeleteLine();
      con.Write(SmoothOrderRefusalLine(N));
      con.GotoXY(1, promptRow);
      con.Delay(2000);
      con.DeleteLine();
      continue;
    }
    return M;
  }
}

}  // namespace

void SmoothPoints(Session& s, std::int16_t N, PointArray& A) {
  std::int16_t M = AskSmoothOrder(s, N);
  if (M == 0) return;
  if (!SmoothArray(s.build, N, M, A)) {
    s.con().WriteLine(kSmoothingTooLargeLine);
  }
  s.con().WriteLine();
}

void Zap(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  char answer = 0;
  for (;;) {
    con.Write("Smooth X, F(X), Both, or None? ");
    answer = AnswerKey(s);
    if (answer == 'F' || answer == 'X' || answer == 'B' || answer == 'N') break;
    BeepAt(s, 1, 1);
    con.DeleteLine();
  }
  con.WriteLine();
  if (answer == 'F' || answer == 'B') {
    con.WriteLine("Smoothing F(x)");
    SmoothPoints(s, ws.NumPoints, ws.Fx);
  }
  if (answer == 'X' || answer == 'B') {
    con.WriteLine("Smoothing X");
    SmoothPoints(s, ws.NumPoints, ws.X);
  }
  if (answer != 'N') con.WriteLine("Smoothing Complete!");
}

}  // namespace kurvato
