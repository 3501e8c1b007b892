// Moving-average smoothing.
#pragma once

#include "shell/session.h"

namespace kurvato {

void SmoothArray(Session& s, std::int16_t N, PointArray& A);

}  // namespace kurvato
