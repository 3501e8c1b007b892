// Moving-average smoothing for Zap.
#pragma once

#include <cstdint>

#include "core/build.h"
#include "core/point_arrays.h"

namespace kurvato {

// The orders Zap accepts for N points: odd, from 3 to N.
inline bool AcceptedSmoothOrder(std::int16_t M, std::int16_t N) {
  return M % 2 != 0 && M >= 3 && M <= N;
}

// The smoothing itself, for an order M already accepted (odd, 3..N): the
// windows, the narrowing windows and the end rules described below. Throws
// RealOverflow when a sum leaves the range of Real (A is then partly smoothed); an order
// that is not accepted changes nothing.
void ApplySmoothing(const Build& build, std::int16_t N, std::int16_t M, PointArray& A);

// Smooths A[1..N] in place with a centred moving average of order M (odd,
// 3..N; any other M changes nothing). Each window is summed over a copy of the
// values before smoothing, from 0 in increasing index order; the points too
// near an end for the full window get windows narrowed two points at a time;
// finally A[1] := ((A[1] + A[2]) + A[3]) / 3 and then
// A[N] := ((A[N] + A[N-1]) + A[N-2]) / 3 over the smoothed values. Sums are
// Real additions; the divisions are Real in kurvato and extended, rounded
// once, in kurvato87. False when a sum leaves the range of Real: the array is
// then as it was. Elements beyond N are never touched.
bool SmoothArray(const Build& build, std::int16_t N, std::int16_t M, PointArray& A);

}  // namespace kurvato
