// Writing the data set and the fit to a data file.
#pragma once

#include "shell/session.h"

namespace kurvato {

void Save(Session& s);

}  // namespace kurvato
