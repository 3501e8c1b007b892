// The spine of the program: start-up values, the start-up notice, then one
// command letter at a time until the program ends.
#pragma once

#include "session/session.h"

namespace kurvato {

void ClearPoints(Session& s);
// Never returns normally: the program ends inside it (Quit, Ctrl-Break, a
// fatal error), by a ProgramEnd that the caller turns into the report.
[[noreturn]] void CommandLoop(Session& s);

// The whole run: the command loop, then the termination report however it
// ended. Returns the exit status (always 0).
int RunProgram(Session& s);

}  // namespace kurvato
