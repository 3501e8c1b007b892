// Reading a data file into the point table.
#pragma once

#include "shell/session.h"

namespace kurvato {

void FileInput(Session& s);

}  // namespace kurvato
