// The fit at a typed X, as Interpolate shows it and the batch run writes it.
#pragma once

#include <string>

#include "core/build.h"
#include "core/fit_result.h"
#include "core/real.h"

namespace kurvato {

enum class ValueFault { kNone, kTooLarge, kUndefined };

// The fit's value at X (InterpolatedValue), or why it has none: a step left
// the range of Real, or had no value.
struct FitValue {
  Real f;
  ValueFault fault = ValueFault::kNone;
};

FitValue FitValueAt(const FitResult& fit, Real X);

// "F(X) = " and the value as a standard real field, or the line that says
// why there is no value.
std::string InterpolationLine(const FitValue& value, const Build& build);

}  // namespace kurvato
