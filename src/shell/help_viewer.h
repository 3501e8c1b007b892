// The help file, paged.
#pragma once

#include "shell/session.h"

namespace kurvato {

void HelpViewer(Session& s);

}  // namespace kurvato
