#include "formats/data_file_lines.h"

#include <algorithm>

#include "core/number_forms.h"

namespace kurvato {

std::vector<std::string> TableFileLines(const Workspace& ws, const Build& build, char separator,
                                        char decimalMark, bool withHeader) {
  std::string sep(1, separator);
  // The standard real field without the blank that stands for a plus sign.
  auto field = [&](Real v) {
    std::string text = RealField(v, build);
    std::replace(text.begin(), text.end(), '.', decimalMark);
    return text[0] == ' ' ? text.substr(1) : text;
  };
  std::vector<std::string> lines;
  if (withHeader) {
    lines.push_back(ws.HaveFit ? "X" + sep + "F(X)" + sep + "F(X) CALC" + sep + "RESID"
                               : "X" + sep + "F(X)");
  }
  for (int i = 1; i <= ws.NumPoints; ++i) {
    std::string row = field(ws.X[i]) + sep + field(ws.Fx[i]);
    if (ws.HaveFit) {
      row += sep + field(ws.FCalc[i] * ws.Favg) + sep + field(ws.Resid[i] * ws.Favg);
    }
    lines.push_back(row);
  }
  return lines;
}

std::vector<std::string> DataFileLines(const Workspace& ws, const Build& build) {
  std::vector<std::string> lines;
  auto field = [&](Real v) { return RealField(v, build); };
  lines.push_back(PointNumberField(ws.NumPoints) + " = Total number of data points");
  lines.push_back(std::string("  I         X                F(X)              F(X) CALC") +
                  "             RESID");
  for (int i = 1; i <= ws.NumPoints; ++i) {
    std::string row = PointNumberField(i) + " " + field(ws.X[i]) + " " + field(ws.Fx[i]);
    if (ws.HaveFit) {
      row += " " + field(ws.FCalc[i] * ws.Favg) + " " + field(ws.Resid[i] * ws.Favg);
    }
    lines.push_back(row);
  }
  if (!ws.HaveFit) return lines;
  lines.push_back("");
  lines.push_back("Coefficient                Errors");
  lines.push_back("A1" + field(ws.A[1]) + " " + field(ws.CoefErrors[1]) + " Constant term");
  for (int k = 2; k <= ws.NumTerms; ++k) {
    lines.push_back("A" + WholeNumber(k) + field(ws.A[k]) + " " + field(ws.CoefErrors[k]));
  }
  lines.push_back("");
  lines.push_back("Fn(Xn) = A1 + A2*Xn + A3*Xn*Xn + A4*Xn*Xn*Xn + . . .");
  lines.push_back("");
  lines.push_back("Where Xn   = X/Xavg      and Xavg = " + field(ws.Xavg));
  lines.push_back("Where F(X) = Fn(Xn)*Favg and Favg = " + field(ws.Favg));
  lines.push_back("");
  lines.push_back("Correlation coefficient is" + CorrelationField(ws.CorrCoef));
  return lines;
}

std::vector<std::string> SavedLines(const Workspace& ws, const Build& build, TableKind kind,
                                    bool withHeader) {
  if (kind == TableKind::kNone) return DataFileLines(ws, build);
  return TableFileLines(ws, build, kind == TableKind::kTsv ? '\t' : ',', '.', withHeader);
}

std::string SaveFailureLine(const std::string& name, const std::string& reason) {
  return "ERROR: Cannot write " + name + ": " + reason;
}

}  // namespace kurvato
