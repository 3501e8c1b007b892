#include "data/point_editor.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void Edit(Session& s, PointArray& X, PointArray& Fx, std::int16_t& NumPoints) {}

}  // namespace kurvato
