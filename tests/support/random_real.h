// Random Reals and typed decimals for the round trips of numbers through their
// text forms, and how close a value read back must lie to the value written.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "core/build.h"
#include "core/number_forms.h"
#include "core/real.h"

namespace kurvato::testing {

// A Real from random bits: every exponent and fraction the format holds.
inline Real RandomReal(std::mt19937_64& rng) {
  std::uint8_t bytes[6];
  std::uint64_t bits = rng();
  for (std::uint8_t& b : bytes) {
    b = static_cast<std::uint8_t>(bits);
    bits >>= 8;
  }
  if (bytes[0] == 0) bytes[0] = 1;
  return Real::FromBytes(bytes);
}

// A decimal as a user types it, with at most 11 significant digits.
inline std::string RandomTyped(std::mt19937_64& rng) {
  int digits = 1 + static_cast<int>(rng() % 11);
  std::string text = rng() % 2 ? "-" : "";
  text += static_cast<char>('1' + rng() % 9);
  if (digits > 1) text += '.';
  for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + rng() % 10);
  int exponent = static_cast<int>(rng() % 75) - 38;
  return text + "E" + std::to_string(exponent);
}

// How far the value read back may lie from the value written: half a unit of
// the last written digit, and the half unit of the Real it is read into.
inline bool CloseEnough(Real written, Real read, const Build& build) {
  std::string field = RealField(written, build);
  int exponent = std::stoi(field.substr(field.find('E') + 1));
  long double unit = std::pow(10.0L, exponent - (build.realDigits - 1));
  long double diff = std::fabs(read.ToExtended() - written.ToExtended());
  long double half = std::fabs(read.ToExtended()) * std::ldexp(1.0L, -40);
  return diff <= unit / 2 * (1 + 1e-15L) + half;
}

}  // namespace kurvato::testing
