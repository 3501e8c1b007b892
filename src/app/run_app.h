// What both programs' mains do, for their own Build.
#pragma once

#include "core/build.h"

namespace kurvato {

int RunKurvato(const Build& build, int argc, char** argv);

}  // namespace kurvato
