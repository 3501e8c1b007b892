// The text forms every written number takes. Digits are those of the exact
// decimal value of the stored Real, rounded half up on the magnitude.
#pragma once

#include <cstddef>
#include <string>

#include "core/build.h"
#include "core/real.h"

namespace kurvato {

// " 5.0000000000E-01" (17 characters) or " 5.00000000000000E-0001" (23).
std::string RealField(Real value, const Build& build);
// Exponent form with the given digits and exponent width (1 + digits + 1 + 2 + expDigits chars).
std::string ExponentForm(Real value, int digits, int exponentDigits);
// The same written into out, which holds kMaxExponentFormLength characters
// (for up to 24 digits); returns the length. Allocates nothing.
inline constexpr std::size_t kMaxExponentFormLength = 32;
std::size_t WriteExponentForm(char* out, Real value, int digits, int exponentDigits);
// The plot labels' 11-character field: " 1.2325E+02" or " 1.23E+0002".
std::string ShortRealField(Real value, const Build& build);
// " 0.99876": 5 decimals, right-aligned in 8 characters.
std::string CorrelationField(Real value);
// Fixed point with d decimals, right-aligned in w characters (wider when needed).
std::string FixedPoint(Real value, int width, int decimals);
std::string FixedPoint(double value, int width, int decimals);
// A whole number right-aligned in 3 characters.
std::string PointNumberField(long n);
// Digits only, "-" when negative.
std::string WholeNumber(long n);

}  // namespace kurvato
