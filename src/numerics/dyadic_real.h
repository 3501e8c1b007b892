// A Real as the exact arithmetic takes it: an odd whole number times a power
// of two.
#pragma once

#include <bit>
#include <cmath>

#include "core/real.h"

namespace kurvato {

struct Dyadic {
  long m = 0;  // odd, at most 40 bits; 0 for the value 0
  long e = 0;
};

// value = m * 2^e exactly.
inline Dyadic DyadicOf(Real value) {
  const double v = value.ToDouble();
  if (v == 0) return {};
  int e = 0;
  const double f = std::frexp(std::fabs(v), &e);                // v = f * 2^e, 1/2 <= f < 1
  auto m = static_cast<unsigned long long>(std::ldexp(f, 53));  // exact
  const int zeros = std::countr_zero(m);
  const auto odd = static_cast<long>(m >> zeros);
  return {v < 0 ? -odd : odd, e - 53 + zeros};
}

}  // namespace kurvato
