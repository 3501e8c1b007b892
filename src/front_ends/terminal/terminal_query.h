// Asks the terminal about itself, before the screen is taken over.
#pragma once

#include <string>

namespace kurvato {

// Writes TerminalQueryText to outFd and reads from inFd (a terminal) with
// echo and line editing off, until the device attributes reply has come or
// timeoutMs have passed, then puts the terminal's modes back. Returns the
// bytes read, for ParseTerminalReplies; nothing when inFd is no terminal.
std::string QueryTerminal(int inFd, int outFd, int timeoutMs = 200);

}  // namespace kurvato
