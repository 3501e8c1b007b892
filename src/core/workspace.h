// The one record of program-wide state, alive for the whole run: what one
// command leaves for the next. A dialogue's answers and flags are its own
// locals.
#pragma once

#include <cstdint>
#include <string>

#include "core/fit_result.h"
#include "core/point_arrays.h"
#include "core/real.h"

namespace kurvato {

struct Workspace {
  // Help's file: a path the user gave stays for the next Help.
  std::string HelpPath;
  // The data set and the fit in force, from the command that made them to
  // every command that reads them.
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
  // Which commands may run.
  bool HaveData = false;
  bool HaveFit = false;
  // The file last read or saved: the printout's title, the name Save reports.
  std::string DataFileName;
  // The plot's scales, kept for the next plot until the data change.
  Real XMin, XMax, YMin, YMax;
  bool AutoScale = true;
  // The data file's heading, written again by Save.
  std::string FileHeading;
  // The Graph options, for every later plot.
  std::string Title;
  bool HorzGrid = false;
  bool VertGrid = false;
  bool DenseGrid = false;
  // The display found at start-up.
  bool ColorDisplay = true;
  // Set by Graph and Interpolate for the plot they start.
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
