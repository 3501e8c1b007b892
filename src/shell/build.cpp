/*
 * Supplies two fixed build descriptions and a magnitude test made in each build's own number
 * format.
 */
#include "shell/build.h"

namespace kurvato {

bool Build::ReachesCautionLimit(Extended magnitude) const {
  if (extended) return magnitude >= 1.7E37L;
  static const Real kLimit = Real::FromExtended(1.7E37L);
  // Both sides are rounded to Real, so a magnitude equal to the limit counts as reaching it.
  return Real::FromExtended(magnitude) >= kLimit;
}

const Build& SoftwareRealBuild() {
  static const Build kBuild{"kurvato", 2.10, 11, 2, 63, false, 5, 2};
  return kBuild;
}

const Build& CoprocessorBuild() {
  static const Build kBuild{"kurvato87", 2.01, 15, 4, 4998, true, 3, 4};
  return kBuild;
}

}  // namespace kurvato
