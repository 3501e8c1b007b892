// Zap: moving-average smoothing of X, F(x) or both.
#pragma once

#include <cstdint>

#include "session/session.h"

namespace kurvato {

// Asks for the smoothing order until it is 0 or an odd number from 3 to N.
// The number is read from the typed line and the rest of that line is left
// for the next prompt. A token that is not a whole number gets the bells and
// the prompt again on the same row; a refused number first shows the bound
// for 2000 ms in the prompt's place.
std::int16_t AskSmoothOrder(Session& s, std::int16_t N);

// Asks for the order and smooths A[1..N] with it (0 leaves everything as it
// was and writes nothing more). A sum beyond the range of Real restores the
// array and says so.
void SmoothPoints(Session& s, std::int16_t N, PointArray& A);

// The Zap command: which array to smooth, then each one.
void ZapCommand(Session& s);

}  // namespace kurvato
