// Zap: moving-average smoothing of X, F(x) or both.
#pragma once

#include <cstdint>

#include "session/session.h"

namespace kurvato {

// Asks for the order and smooths A[1..N] with it (0 leaves everything as it
// was and writes nothing more). A sum beyond the range of Real restores the
// array and says so.
void SmoothPoints(Session& s, std::int16_t N, PointArray& A);

// The Zap command: which array to smooth, then each one.
void Zap(Session& s);

}  // namespace kurvato
