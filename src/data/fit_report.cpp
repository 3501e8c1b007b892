#include "data/fit_report.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/number_forms.h"
#include "session/screens.h"

namespace kurvato {
namespace {

constexpr int kRuleLength = 64;
constexpr char kLightShade = '\xB0';  // code 176 of the PC character set
constexpr int kRowsPerPage = 21;

const char* const kNormalisationNote[] = {
    "NOTE Original X and F(X) data have been normalized to increase",
    "the accuracy of the solution.",
    "",
    "To use the calculated equation Fn(Xn), first divide the input X",
    "by Xavg, plug Xn = X/Xavg into equation to get Fn(Xn), then get",
    "F(X) = Fn(Xn)*Favg",
};

constexpr const char* kPointHeader =
    "  I        X               F(X)             F(X) CALC"
    "            RESID";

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

// The printer is a text channel on a PC: every line ends in CR LF.
void PrintLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

// A page with a fit ends in a form feed, so the next printout starts afresh.
std::string Printout(const Session& s) {
  std::string out;
  for (const std::string& line : ReportLines(s.ws, s.build)) PrintLine(out, line);
  if (s.ws.HaveFit) PrintLine(out, "\f");
  return out;
}

// Print runs over whatever screen is showing, and the command loop puts the
// menu up as soon as it returns; so the failure is written on a full-width
// row and stays until a key is pressed. That key is left for the loop, as at
// every return prompt.
void TellPrintFailed(Session& s, const std::string& message) {
  MessageAboveReturnPrompt(s, message);
  s.con().WaitForKeyAvailable();
}

}  // namespace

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

void ShowFitReport(Session& s) {
  const Workspace& ws = s.ws;
  Console& con = s.con();
  const std::string rule(kRuleLength, kLightShade);

  con.ClearScreen();
  con.WriteLine(rule);
  con.WriteLine();
  for (const char* line : kNormalisationNote) con.WriteLine(line);
  con.WriteLine();
  con.WriteLine(rule);
  con.Write("Display original and calculated data? (Y/N=CR)");
  std::uint8_t answer = con.ReadCharKey();
  con.ClearScreen();

  if (answer == 'Y' || answer == 'y') {
    con.WriteLine(kPointHeader);
    for (int i = 1; i <= ws.NumPoints; ++i) {
      if (i % kRowsPerPage == 0) {
        con.Write("HIT RETURN FOR MORE");
        con.ReadCharKey();
        con.GotoXY(1, con.WhereY());
      }
      con.WriteLine(PointRow(ws, s.build, i, true));
    }
    con.WriteLine();
  }

  for (const std::string& line : CoefficientBlock(ws, s.build)) con.WriteLine(line);
}

namespace {

// What a print queue lists the job as: the data file's name when there is one.
std::string PrintTitle(const Workspace& ws) {
  return ws.DataFileName.empty() ? std::string("Kurvato report") : ws.DataFileName;
}

}  // namespace

void PrintReport(Session& s) {
  std::string printout = Printout(s);
  std::optional<std::string> failure = s.pc.printer
                                           ? s.pc.printer->PrintJob(printout, PrintTitle(s.ws))
                                           : std::string("Printer not available");
  if (failure) TellPrintFailed(s, *failure);
}

}  // namespace kurvato
