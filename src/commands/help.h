// The help file, paged.
#pragma once

#include <optional>
#include <string>

#include "session/session.h"

namespace kurvato {

void HelpViewer(Session& s);

// The help file installed with the program, used when the current directory
// holds none. KURVATO_SHARE, when set, is the one place looked in (set empty,
// none); otherwise the install directory, the source tree's share/ (a program
// run from its build tree) and ../share/kurvato beside the executable.
std::optional<std::string> InstalledHelpFile();

}  // namespace kurvato
