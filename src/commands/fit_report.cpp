#include "commands/fit_report.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/number_forms.h"
#include "formats/report_lines.h"
#include "session/screens.h"

namespace kurvato {
namespace {

constexpr int kRuleLength = 64;
constexpr char kLightShade = '\xB0';  // code 176 of the PC character set
constexpr int kRowsPerPage = 21;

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
  std::optional<std::string> failure = s.printer ? s.printer->PrintJob(printout, PrintTitle(s.ws))
                                                 : std::string("Printer not available");
  if (failure) TellPrintFailed(s, *failure);
}

}  // namespace kurvato
