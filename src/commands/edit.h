// The point editor: view, modify, delete, insert.
#pragma once

#include "session/session.h"

namespace kurvato {

void Edit(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints);

}  // namespace kurvato
