// The one record of program-wide state, alive for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "core/fit_result.h"
#include "core/point_arrays.h"
#include "core/real.h"

namespace kurvato {

struct Workspace {
  std::string HelpPath;
  PointArray X;
  PointArray Fx;
  PointArray FCalc;
  PointArray Resid;
  CoefArray A;
  CoefArray CoefErrors;
  std::int16_t NumPoints = 0;
  std::int16_t NumTerms = 0;
  Real CorrCoef;
  Real Xavg;
  Real Favg;
  bool HaveData = false;
  bool InputOk = false;
  std::string DataFileName;
  Real XMin, XMax, YMin, YMax;
  bool HaveFit = false;
  bool FitError = false;
  char CommandKey = 0;
  char SmoothKey = 0;
  char GraphKey = 0;
  std::string FileHeading;
  std::string Title;
  std::int16_t MaxOrder = 0;
  bool ColorDisplay = true;
  bool AutoScale = true;
  bool HorzGrid = false;
  bool VertGrid = false;
  bool DenseGrid = false;
  bool InterpCursor = false;
};

// A fit that stands becomes the fit in force. What the fit did not compute
// keeps what it held (the errors after a CAUTION stop show the old values, as
// they always have).
inline void StoreFit(const FitResult& fit, Workspace& ws) {
  ws.NumTerms = fit.NumTerms;
  for (int k = 1; k <= fit.NumTerms; ++k) ws.A[k] = fit.A[k];
  for (int k = 1; k <= fit.NumErrors; ++k) ws.CoefErrors[k] = fit.CoefErrors[k];
  ws.Xavg = fit.Xavg;
  ws.Favg = fit.Favg;
  ws.CorrCoef = fit.CorrCoef;
  for (int i = 1; i <= fit.NumPoints; ++i) {
    ws.FCalc[i] = fit.FCalc[i];
    ws.Resid[i] = fit.Resid[i];
  }
}

// The fit in force, as the fit left it.
inline FitResult FitInForce(const Workspace& ws) {
  return FitResult{ws.NumTerms, ws.NumTerms, ws.NumPoints, ws.A,     ws.CoefErrors,
                   ws.Xavg,     ws.Favg,     ws.CorrCoef,  ws.FCalc, ws.Resid};
}

}  // namespace kurvato
