// Interpolate: the fit read off at typed X values, or with the cursor on a plot.
#pragma once

#include "session/session.h"

namespace kurvato {

// Asks for X values one after another and writes the fit's value at each,
// until the answer to "more" is N, n or Esc.
void ManualInterpolate(Session& s);

// The Interpolate command with a fit in force: on a colour display it asks
// for manual or graphical interpolation; a monochrome display has no cursor.
void Interpolate(Session& s);

}  // namespace kurvato
