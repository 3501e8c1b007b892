// What tells the two programs apart. One library serves both; each main picks
// its Build and everything that differs reads it from here.
#pragma once

#include <string_view>

#include "core/real.h"

namespace kurvato {

struct Build {
  std::string_view programName;  // "kurvato" or "kurvato87"
  double version;                // shown on the menu screen, 2 decimals
  int realDigits;                // standard real field: significant digits
  int realExponentDigits;        // standard real field: exponent digits
  int typedExponentLimit;        // largest |exponent| written after E in a typed number
  bool extended;                 // the named expressions in 80-bit extended precision
  int labelDigits;               // short real field (plot labels), 11 characters wide
  int labelExponentDigits;

  // Width of the standard real field: sign, digits, ".", "E", exponent sign, exponent.
  int RealFieldWidth() const { return realDigits + realExponentDigits + 4; }
  // The limit a coefficient error is compared with before the CAUTION screen.
  bool ReachesCautionLimit(Extended magnitude) const;
};

// kurvato: every operation in Real arithmetic.
const Build& SoftwareRealBuild();
// kurvato87: the coprocessor build.
const Build& CoprocessorBuild();

}  // namespace kurvato
