#include "commands/termination.h"

#include "core/number_forms.h"
#include "session/screens.h"

namespace kurvato {

std::string HexByte(std::uint8_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // High four bits first, then the low four: 0xA7 gives "A7", and 5 gives "05".
  return {kDigits[value >> 4], kDigits[value & 15]};
}

std::string HexWord(std::uint16_t value) {
  return HexByte(static_cast<std::uint8_t>(value >> 8)) +
         HexByte(static_cast<std::uint8_t>(value & 0xFF));
}

void TerminationHandler(Session& s, const ProgramEnd& end) {
  Console& con = s.con();
  con.SetTextMode(con.LastTextMode());
  if (end.exitCode == 0 && !end.location) {
    // a normal end: nothing but the thank-you line
  } else if (end.exitCode == kExitCtrlBreak) {
    con.WriteLine("TERMINATING DUE TO USER CTRL-BREAK");
  } else {
    ErrorLocation at = end.location.value_or(ErrorLocation{});
    con.WriteLine(std::string(kDoubleBell) + "Critical ERROR Code: " + WholeNumber(end.exitCode));
    con.WriteLine("at program location: " + HexWord(at.segment) + ":" + HexWord(at.offset));
    con.WriteLine();
    con.WriteLine("Kurvato is almost completely Bomb-Proof but a GREMLIN just");
    con.WriteLine("trashed your work...I hope you saved the data as suggested");
    con.WriteLine("in: Kurvato.hlp");
    con.WriteLine();
    con.WriteLine("Please note the error conditions and your version number");
    con.WriteLine("of Kurvato.  Mail to address in file Kurvato.hlp");
    con.WriteLine();
    con.WriteLine(std::string(38, ' ') + "The Kurvato developers");
    con.WriteLine(std::string(38, ' ') + "kurvato@kurvato.example");
  }
  con.WriteLine();
  con.WriteLine("Thank YOU for using Kurvato!");
}

}  // namespace kurvato
