// What must hold of a session whatever keys it was given: the checks of the
// random-key and hostile-input tests.
#pragma once

#include <string>

#include "session/session.h"

namespace kurvato::testing {

// The first broken invariant of the workspace and the screen model, or empty.
std::string WorkspaceInconsistency(const Session& s);

}  // namespace kurvato::testing
