// FileInput: a data file or a table read into the point table, as the user
// names it, listed on the screen when asked.
#pragma once

#include "session/session.h"

namespace kurvato {

void FileInput(Session& s);

}  // namespace kurvato
