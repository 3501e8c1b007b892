// An exact rational as the nearest double: the one rounding the new figures
// take from exact arithmetic.
#pragma once

#include <gmpxx.h>

#include <optional>

namespace kurvato {

// The double nearest to q (ties to even), subnormal values included; none
// when q rounds beyond the largest double. (GMP's own conversion cuts toward
// zero instead.) q need not be reduced, so long as its denominator is
// positive: only its numerator and denominator are read, as whole numbers.
std::optional<double> NearestDouble(const mpq_class& q);

}  // namespace kurvato
