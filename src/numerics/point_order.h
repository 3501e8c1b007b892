// Ordering the points by X.
#pragma once

#include "shell/session.h"

namespace kurvato {

void SwapReals(Real& a, Real& b);
void SortPoints(PointArray& Key, PointArray& Companion, std::int16_t N);

}  // namespace kurvato
