#include "data/save.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void Save(Session& s) {}

}  // namespace kurvato
