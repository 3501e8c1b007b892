#include "shell/help_viewer.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace kurvato {

// Not built yet: the command does nothing.
void HelpViewer(Session& s) {}

}  // namespace kurvato
