#include "data/fit_report.h"

#include <string>
#include <vector>

#include "shell/number_forms.h"
#include "shell/screens.h"

namespace kurvato {
namespace {

constexpr int kRuleLength = 64;
constexpr char kLightShade = '\xB0';  // code 176 of the PC character set
constexpr int kRowsPerPage = 21;
// The failure line stays off column 80 so that it never wraps.
constexpr std::size_t kMessageWidth = 79;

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

std::string PointRow(const Session& s, int i, bool withFit) {
  const Workspace& ws = s.ws;
  std::string row =
      PointNumberField(i) + RealField(ws.X[i], s.build) + RealField(ws.Fx[i], s.build);
  if (withFit) {
    row += DataUnitsField(ws.FCalc[i], ws.Favg, s.build);
    row += DataUnitsField(ws.Resid[i], ws.Favg, s.build);
  }
  return row;
}

// The coefficients with their errors, the equation, the divisors and the
// correlation coefficient: the same lines on the screen and on paper.
std::vector<std::string> CoefficientBlock(const Session& s) {
  const Workspace& ws = s.ws;
  const Build& b = s.build;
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

std::string Printout(const Session& s) {
  const Workspace& ws = s.ws;
  std::string out;
  PrintLine(out, "");
  for (const char* line : kNormalisationNote) PrintLine(out, line);
  PrintLine(out, "");
  PrintLine(out, kPointHeader);
  for (int i = 1; i <= ws.NumPoints; ++i) PrintLine(out, PointRow(s, i, ws.HaveFit));
  if (ws.HaveFit) {
    PrintLine(out, "");
    for (const std::string& line : CoefficientBlock(s)) PrintLine(out, line);
    PrintLine(out, "\f");
  }
  return out;
}

// Print runs over whatever screen is showing, and the command loop puts the
// menu up as soon as it returns; so the failure is written on a full-width
// row and stays until a key is pressed. That key is left for the loop, as at
// every return prompt.
void TellPrintFailed(Session& s, const std::string& message) {
  Console& con = s.con();
  con.SetWindow(1, 1, kScreenColumns, kScreenRows);
  con.GotoXY(1, kScreenRows - 1);
  con.ClearToEndOfLine();
  con.Write(message.substr(0, kMessageWidth));
  ReturnPrompt(s);
  con.WaitForKeyAvailable();
}

}  // namespace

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
      con.WriteLine(PointRow(s, i, true));
    }
    con.WriteLine();
  }

  for (const std::string& line : CoefficientBlock(s)) con.WriteLine(line);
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
