// The fit benchmark's data: 300 points spread about 0 (Xavg = 0.2), where an
// order-14 fit still keeps its accuracy and runs every step to the end. The
// same points lie in bench/wave300.dat, for timing any other fit on them.
#pragma once

#include <string>

#include "core/build.h"
#include "core/workspace.h"

namespace kurvato {

void LoadWave(Workspace& ws);

// Empty when bench/wave300.dat, read as the program reads a data file in the
// given build, holds exactly LoadWave's points; otherwise what differs.
std::string WaveFileDifference(const Build& build);

}  // namespace kurvato
