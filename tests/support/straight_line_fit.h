// A fit in force made up by hand, for the report's tests on the screen, on
// paper and as lines.
#pragma once

#include <cmath>
#include <string>

#include "core/workspace.h"

namespace kurvato::testing {

inline const std::string kPointHeading =
    "  I        X               F(X)             F(X) CALC            RESID";

// F = 2 + 3X through (1,5), (2,8), (3,11), normalised by Xavg = 2 and Favg = 8:
// Fn = 0.25 + 0.75 Xn, with made-up residuals and errors so that every
// column holds something distinct.
inline void FillStraightLine(Workspace& ws) {
  ws.NumPoints = 3;
  const double x[] = {1, 2, 3}, fx[] = {5, 8, 11}, fcalc[] = {0.625, 1, 1.375},
               resid[] = {0.015625, -0.03125, 0.015625};
  for (int i = 1; i <= 3; ++i) {
    ws.X[i] = Real::Exact(x[i - 1]);
    ws.Fx[i] = Real::Exact(fx[i - 1]);
    ws.FCalc[i] = Real::Exact(fcalc[i - 1]);
    ws.Resid[i] = Real::Exact(resid[i - 1]);
  }
  ws.NumTerms = 2;
  ws.A[1] = Real::Exact(0.25);
  ws.A[2] = Real::Exact(0.75);
  ws.CoefErrors[1] = Real::Exact(std::ldexp(1.0, -40));
  ws.CoefErrors[2] = Real::Exact(0);
  ws.Xavg = Real::Exact(2);
  ws.Favg = Real::Exact(8);
  ws.CorrCoef = Real::Exact(1);
  ws.HaveData = true;
  ws.HaveFit = true;
}

// n points on F = 2X, fitted exactly.
inline void FillPoints(Workspace& ws, int n) {
  FillStraightLine(ws);
  ws.NumPoints = static_cast<std::int16_t>(n);
  ws.Favg = Real::Exact(1);
  for (int i = 1; i <= n; ++i) {
    ws.X[i] = Real::FromInt(i);
    ws.Fx[i] = ws.FCalc[i] = Real::FromInt(2 * i);
    ws.Resid[i] = Real::Exact(0);
  }
}

}  // namespace kurvato::testing
