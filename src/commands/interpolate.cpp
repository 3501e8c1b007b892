#include "commands/interpolate.h"

#include <string>

#include "formats/interpolation_line.h"
#include "pc/pc_key.h"
#include "plot/plot_graph.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {

void ManualInterpolate(Session& s) {
  Console& con = s.con();
  con.ClearScreen();
  for (;;) {
    auto promptRow = static_cast<std::uint8_t>(con.WhereY());
    Real X;
    for (;;) {
      con.Write("Interpolate new F(X) at X = ");
      if (PromptReal(s, X, LineRest::kDiscard)) break;
      BeepAt(s, 1, promptRow);
    }
    con.Write(InterpolationLine(FitValueAt(FitInForce(s.ws), X), s.build) + "  more [Y/N]?");
    std::uint8_t key = con.ReadCharKey();
    con.WriteLine();
    con.WriteLine();
    if (key == key::kEsc || key == 'N' || key == 'n') return;
  }
}

void Interpolate(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  WorkScreen(s);
  if (!ws.ColorDisplay) {
    ManualInterpolate(s);
    return;
  }
  ws.InterpCursor = false;
  char answer = 0;
  for (;;) {
    con.Write("Manual or Graphical Interpolation? ");
    answer = AnswerKey(s);
    if (answer == key::kEnter || answer == key::kEsc || answer == 'M' || answer == 'G' ||
        answer == 'Q') {
      break;
    }
  }
  if (answer == 'M') {
    ManualInterpolate(s);
  } else if (answer == 'G' || answer == key::kEnter) {
    ws.Title = " ";
    ws.InterpCursor = true;
    PlotGraph(s, ws.HaveFit);
  }
  ReturnPrompt(s);
}

}  // namespace kurvato
