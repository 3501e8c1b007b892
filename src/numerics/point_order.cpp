#include "numerics/point_order.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void SwapReals(Real& a, Real& b) { std::swap(a, b); }
void SortPoints(PointArray& Key, PointArray& Companion, std::int16_t N) {}

}  // namespace kurvato
