// Ordering the points by X.
#pragma once

#include <cstdint>

#include "core/point_arrays.h"
#include "core/real.h"

namespace kurvato {

// Exchanges two values bit for bit.
void SwapReals(Real& a, Real& b);

// Puts Key[1..N] in ascending order, each Companion value travelling with its
// key: a Shell sort with gaps N div 2, N div 4, ... 1, each gap repeated in
// passes until one makes no exchange. Comparisons are exact (strictly greater
// exchanges). Not stable: points with equal keys come out in the order these
// exact steps give, which data sets with repeated X rely on. N < 2 moves
// nothing; elements beyond N are never touched.
void SortPoints(PointArray& Key, PointArray& Companion, std::int16_t N);

}  // namespace kurvato
