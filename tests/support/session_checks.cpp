/*
 * Checks a session's counts, flags, numbers, window, cursor and title against their limits, and
 * reports one failure as text. The checks run on after a failure, so their order decides which
 * message is returned.
 */
#include "support/session_checks.h"

#include <cmath>

namespace kurvato::testing {

std::string WorkspaceInconsistency(const Session& s) {
  const Workspace& ws = s.ws;
  std::string failure;
  // Keeps the first message and drops later ones.
  auto fail = [&](const std::string& what) {
    if (failure.empty()) failure = what;
  };
  if (ws.NumPoints < 0 || ws.NumPoints > kMaxPoints)
    fail("NumPoints " + std::to_string(ws.NumPoints));
  if (ws.HaveFit && !ws.HaveData) fail("HaveFit without HaveData");
  if (ws.HaveData && ws.NumPoints == 0) fail("HaveData with no points");
  // Goes through every slot up to kMaxPoints, not just NumPoints, so a non-finite value left
  // beyond the current points is caught too.
  for (int i = 1; i <= kMaxPoints; ++i) {
    for (const PointArray* a : {&ws.X, &ws.Fx, &ws.FCalc, &ws.Resid}) {
      if (!std::isfinite((*a)[i].ToDouble())) fail("a value that is not finite");
    }
  }
  for (int k = 1; k <= kMaxTerms; ++k) {
    if (!std::isfinite(ws.A[k].ToDouble()) || !std::isfinite(ws.CoefErrors[k].ToDouble())) {
      fail("a coefficient that is not finite");
    }
  }
  const Console& con = s.pc.console;
  const TextWindow& w = con.Window();
  if (w.left < 1 || w.top < 1 || w.right > kScreenColumns || w.bottom > kScreenRows ||
      w.left > w.right || w.top > w.bottom) {
    fail("window outside the screen");
  }
  CellPos c = con.CursorCell();
  if (c.column < w.left || c.column > w.right || c.row < w.top || c.row > w.bottom) {
    fail("cursor outside its window");
  }
  if (ws.Title.size() > kMaxTitleLength) fail("title too long");
  return failure;
}

}  // namespace kurvato::testing
