#include "commands/lsq_fit.h"

#include <algorithm>
#include <vector>

#include "commands/fit_report.h"
#include "core/number_forms.h"
#include "formats/fit_messages.h"
#include "numerics/point_order.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

void CautionScreen(Session& s, const FitOutcome& outcome, int numTerms) {
  Console& con = s.con();
  std::vector<std::string> lines = CautionLines(s.build, outcome, numTerms);
  std::uint8_t saved = con.TextAttr();
  con.TextColor(saved + colour::kBlink);
  con.WriteLine(lines[0]);
  con.SetTextAttr(saved);
  for (std::size_t i = 1; i < lines.size(); ++i) con.WriteLine(lines[i]);
  con.WriteLine();
  con.WriteLine("HIT RETURN TO CONTINUE");
  // Any key continues, a two-code key as a whole, so its scan code cannot
  // act as a command afterwards.
  if (con.ReadKey() == 0) con.ReadKey();
}

// The fit of the order typed into NumTerms, and its report when it stands.
void LsqFitOrderDialogue(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  // The order is typed into NumTerms, but the fit in force (HaveFit may stay
  // true) must keep its own count of terms when no new fit replaces it.
  const std::int16_t fitTerms = ws.NumTerms;
  ws.NumTerms = 0;
  con.ClearScreen();
  const auto maxOrder = static_cast<std::int16_t>(std::min<int>(kMaxFitOrder, ws.NumPoints - 1));
  for (;;) {
    con.Write("Order of LsqFit polynomial fit ( 0 = end )? ");
    bool inputOk = PromptWhole(s, ws.NumTerms, LineRest::kDiscard);
    if (ws.NumTerms > maxOrder) {
      inputOk = false;
      con.WriteLine("Error: Maximum LsqFit polynomial order = " + WholeNumber(maxOrder));
    }
    if (inputOk) break;
    con.WriteLine(kDoubleBell);
  }
  bool fitted = false;
  if (ws.NumTerms >= 1) {
    ws.NumTerms = static_cast<std::int16_t>(ws.NumTerms + 1);
    PolynomialFit fit = FitPolynomial(s.build, ws.X, ws.Fx, ws.NumPoints, ws.NumTerms);
    if (fit.Fitted()) StoreFit(fit.result, ws);
    ShowFitOutcome(s, fit.outcome, ws.NumTerms);
    if (fit.Fitted()) {
      ShowFitReport(s);
      ws.HaveFit = true;
      fitted = true;
    }
  }
  if (!fitted) ws.NumTerms = fitTerms;
  ReturnPrompt(s);
}

}  // namespace

void ShowFitOutcome(Session& s, const FitOutcome& outcome, int NumTerms) {
  if (outcome.Fitted()) {
    if (outcome.cautionTerm != 0) {
      CautionScreen(s, outcome, NumTerms);
    }
    return;
  }
  if (std::string line = FitRefusalLine(outcome, NumTerms); !line.empty()) {
    s.con().WriteLine(line);
  }
}

void LsqFit(Session& s) {
  Workspace& ws = s.ws;
  WorkScreen(s);
  SortPoints(ws.X, ws.Fx, ws.NumPoints);
  LsqFitOrderDialogue(s);
}

}  // namespace kurvato
