// Quit: the farewell, then the end of the program.
#pragma once

#include "session/session.h"

namespace kurvato {

// Never returns: the program ends with status 0, by a ProgramEnd that the
// termination handler follows.
[[noreturn]] void Quit(Session& s);

}  // namespace kurvato
