// Evaluating the fit at typed X values.
#pragma once

#include "shell/session.h"

namespace kurvato {

void ManualInterpolate(Session& s);

}  // namespace kurvato
