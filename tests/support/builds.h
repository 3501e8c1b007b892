// Both programs, for tests that run over both builds.
#pragma once

#include "core/build.h"

namespace kurvato::testing {

struct BuildCase {
  const char* name;
  const Build& (*build)();
};
inline const BuildCase kBothBuilds[] = {{"kurvato", &SoftwareRealBuild},
                                        {"kurvato87", &CoprocessorBuild}};

}  // namespace kurvato::testing
