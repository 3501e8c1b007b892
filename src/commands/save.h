// Writing the data set and the fit to a data file.
#pragma once

#include "session/session.h"

namespace kurvato {

void Save(Session& s);

}  // namespace kurvato
