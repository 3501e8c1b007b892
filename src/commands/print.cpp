#include "commands/print.h"

#include <string>

#include "formats/report_lines.h"
#include "session/screens.h"

namespace kurvato {
namespace {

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
