// Moving-average smoothing for Zap.
#pragma once

#include <cstdint>

#include "shell/session.h"

namespace kurvato {

// Asks for the smoothing order until it is 0 or an odd number from 3 to N.
// The number is read from the typed line and the rest of that line is left
// for the next prompt. A token that is not a whole number gets the bells and
// the prompt again on the same row; a refused number first shows the bound
// for 2000 ms in the prompt's place.
std::int16_t AskSmoothOrder(Session& s, std::int16_t N);

// The smoothing itself, for an order M already accepted (odd, 3..N): the
// windows, the narrowing windows and the end rules described below. Throws
// RealOverflow when a sum leaves the range of Real (A is then partly smoothed); an order
// that is not accepted changes nothing.
void ApplySmoothing(const Build& build, std::int16_t N, std::int16_t M, PointArray& A);

// Smooths A[1..N] in place with a centred moving average of the order asked
// for (0 leaves everything as it was and writes nothing more). Each window is
// summed over a copy of the values before smoothing, from 0 in increasing
// index order; the points too near an end for the full window get windows
// narrowed two points at a time; finally A[1] := ((A[1] + A[2]) + A[3]) / 3
// and then A[N] := ((A[N] + A[N-1]) + A[N-2]) / 3 over the smoothed values.
// Sums are Real additions; the divisions are Real in kurvato and extended,
// rounded once, in kurvato87. A sum beyond the range of Real restores the
// array and says so. Elements beyond N are never touched.
void SmoothArray(Session& s, std::int16_t N, PointArray& A);

}  // namespace kurvato
