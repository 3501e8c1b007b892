#include "core/build.h"

#include "core/number_reader.h"

namespace kurvato {

bool Build::ReachesCautionLimit(Extended magnitude) const {
  if (extended) return magnitude >= 1.7E37L;
  // The Real nearest to the decimal 1.7E37, read the way a typed number is:
  // going through long double first would round twice.
  static const Real kLimit = [] {
    Real limit;
    ParseRealToken("1.7E37", SoftwareRealBuild(), limit);
    return limit;
  }();
  // An exact comparison: the magnitude need not be a Real, nor within its range.
  return magnitude >= kLimit.ToExtended();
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
