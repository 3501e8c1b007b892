#include "commands/quit.h"

#include "session/screens.h"

namespace kurvato {

void Quit(Session& s) {
  FarewellScreen(s);
  s.con().WriteLine("Thank you for using Kurvato...TERMINATING!");
  throw ProgramEnd{0, std::nullopt};
}

}  // namespace kurvato
