#include "formats/interpolation_line.h"

#include "core/number_forms.h"
#include "numerics/manual_interpolate.h"

namespace kurvato {

FitValue FitValueAt(const FitResult& fit, Real X) {
  try {
    return {InterpolatedValue(fit, X)};
  } catch (const RealOverflow&) {
    return {Real(), ValueFault::kTooLarge};
  } catch (const RealUndefined&) {
    return {Real(), ValueFault::kUndefined};
  }
}

std::string InterpolationLine(const FitValue& value, const Build& build) {
  switch (value.fault) {
    case ValueFault::kTooLarge:
      return "F(X) is too large for a real number";
    case ValueFault::kUndefined:
      return "F(X) has no value here";
    case ValueFault::kNone:
      break;
  }
  return "F(X) = " + RealField(value.f, build);
}

}  // namespace kurvato
