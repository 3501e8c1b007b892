#include "numerics/manual_interpolate.h"

#include <string>

#include "platform/pc_key.h"
#include "shell/number_forms.h"
#include "shell/prompts.h"
#include "shell/screens.h"

namespace kurvato {

Real InterpolatedValue(const Workspace& ws, Real X) {
  Real Xn = X / ws.Xavg;
  Real Fn = ws.A[1];
  Real P = Real::FromInt(1);
  for (int k = 2; k <= ws.NumTerms; ++k) {
    P = P * Xn;
    Fn = Fn + ws.A[k] * P;
  }
  return Fn * ws.Favg;
}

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
    std::string answer;
    try {
      answer = "F(X) = " + RealField(InterpolatedValue(s.ws, X), s.build);
    } catch (const RealOverflow&) {
      answer = "F(X) is too large for a real number";
    } catch (const RealUndefined&) {
      answer = "F(X) has no value here";
    }
    con.Write(answer + "  more [Y/N]?");
    std::uint8_t key = con.ReadCharKey();
    con.WriteLine();
    con.WriteLine();
    if (key == key::kEsc || key == 'N' || key == 'n') return;
  }
}

}  // namespace kurvato
