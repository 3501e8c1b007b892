#include "data/file_input.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void FileInput(Session& s) {}

}  // namespace kurvato
