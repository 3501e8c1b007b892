#include "numerics/manual_interpolate.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void ManualInterpolate(Session& s) {}

}  // namespace kurvato
