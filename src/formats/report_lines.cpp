#include "formats/report_lines.h"

#include <iterator>

#include "core/number_forms.h"

namespace kurvato {

const char* const kNormalisationNote[kNormalisationNoteLines] = {
    "NOTE Original X and F(X) data have been normalized to increase",
    "the accuracy of the solution.",
    "",
    "To use the calculated equation Fn(Xn), first divide the input X",
    "by Xavg, plug Xn = X/Xavg into equation to get Fn(Xn), then get",
    "F(X) = Fn(Xn)*Favg",
};

const char* const kPointHeader =
    "  I        X               F(X)             F(X) CALC"
    "            RESID";

namespace {

// A calculated value or residual back in data units. A wild fit can leave a
// value whose product with Favg lies beyond the Real range; its field is then
// filled with stars, and the rest of the report still shows.
std::string DataUnitsField(Real normalised, Real favg, const Build& build) {
  try {
    return RealField(normalised * favg, build);
  } catch (const RealOverflow&) {
    return std::string(static_cast<std::size_t>(build.RealFieldWidth()), '*');
  }
}

}  // namespace

std::string PointRow(const Workspace& ws, const Build& build, int i, bool withFit) {
  std::string row = PointNumberField(i) + RealField(ws.X[i], build) + RealField(ws.Fx[i], build);
  if (withFit) {
    row += DataUnitsField(ws.FCalc[i], ws.Favg, build);
    row += DataUnitsField(ws.Resid[i], ws.Favg, build);
  }
  return row;
}

// The coefficients with their errors, the equation, the divisors and the
// correlation coefficient: the same lines on the screen and on paper.
std::vector<std::string> CoefficientBlock(const Workspace& ws, const Build& b) {
  std::vector<std::string> lines;
  lines.push_back("Coefficient                Errors");
  lines.push_back("A1 = " + RealField(ws.A[1], b) + " " + RealField(ws.CoefErrors[1], b) +
                  " Constant term");
  for (int k = 2; k <= ws.NumTerms; ++k) {
    lines.push_back("A" + WholeNumber(k) + " = " + RealField(ws.A[k], b) + " " +
                    RealField(ws.CoefErrors[k], b));
  }
  lines.push_back("");
  lines.push_back("Fn(Xn) = A1 + A2*Xn + A3*Xn*Xn + A4*Xn*Xn*Xn + . . .");
  lines.push_back("");
  lines.push_back("Where Xn   = X/Xavg      and Xavg = " + RealField(ws.Xavg, b));
  lines.push_back("Where F(X) = Fn(Xn)*Favg and Favg = " + RealField(ws.Favg, b));
  lines.push_back("");
  lines.push_back("Correlation coefficient is" + CorrelationField(ws.CorrCoef));
  return lines;
}

std::vector<std::string> ReportLines(const Workspace& ws, const Build& build) {
  std::vector<std::string> lines{""};
  lines.insert(lines.end(), std::begin(kNormalisationNote), std::end(kNormalisationNote));
  lines.push_back("");
  lines.push_back(kPointHeader);
  for (int i = 1; i <= ws.NumPoints; ++i) lines.push_back(PointRow(ws, build, i, ws.HaveFit));
  if (ws.HaveFit) {
    lines.push_back("");
    for (std::string& line : CoefficientBlock(ws, build)) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kurvato
