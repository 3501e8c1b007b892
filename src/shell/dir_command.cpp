#include "shell/dir_command.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void DirCommand(Session& s) {}

}  // namespace kurvato
