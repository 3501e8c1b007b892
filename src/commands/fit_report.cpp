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
      PauseBeforeRow(s, i);
      con.WriteLine(PointRow(ws, s.build, i, true));
    }
    con.WriteLine();
  }

  for (const std::string& line : CoefficientBlock(ws, s.build)) con.WriteLine(line);
}

}  // namespace kurvato
