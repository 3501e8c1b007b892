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
  static const Build kBuild{.programName = "kurvato",
                            .version = 2.10,
                            .realDigits = 11,
                            .realExponentDigits = 2,
                            .typedExponentLimit = 63,
                            .extended = false,
                            .labelDigits = 5,
                            .labelExponentDigits = 2};
  return kBuild;
}

const Build& CoprocessorBuild() {
  static const Build kBuild{.programName = "kurvato87",
                            .version = 2.01,
                            .realDigits = 15,
                            .realExponentDigits = 4,
                            .typedExponentLimit = 4998,
                            .extended = true,
                            .labelDigits = 3,
                            .labelExponentDigits = 4};
  return kBuild;
}

}  // namespace kurvato
