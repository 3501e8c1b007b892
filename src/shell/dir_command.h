// Directory listing and change of directory.
#pragma once

#include "shell/session.h"

namespace kurvato {

void DirCommand(Session& s);

}  // namespace kurvato
