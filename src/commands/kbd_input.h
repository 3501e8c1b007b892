// Keyboard entry of a new data set.
#pragma once

#include "session/session.h"

namespace kurvato {

void KbdInput(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints);

}  // namespace kurvato
