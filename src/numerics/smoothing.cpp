#include "numerics/smoothing.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void SmoothArray(Session& s, std::int16_t N, PointArray& A) {}

}  // namespace kurvato
