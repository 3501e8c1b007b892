// Exact rational arithmetic with explicit rounding, to replay a computation
// step by step: each operation exact, then rounded to 40 bits (a Real) or to
// 64 bits (the x87 extended format), nearest with ties to even.
#pragma once

#if KURVATO_HAVE_GMP

#include <gmpxx.h>

#include <cmath>
#include <stdexcept>

#include "core/real.h"

namespace kurvato::testing {

using Q = mpq_class;

inline constexpr int kRealBits = 40;
inline constexpr int kExtendedBits = 64;

inline Q Pow2(long e) {
  Q r = 1;
  if (e >= 0) {
    mpq_mul_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(e));
  } else {
    mpq_div_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
  }
  return r;
}

// The e with 2^e <= a < 2^(e+1), for a > 0.
inline long Log2Floor(const Q& a) {
  long e = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 2));
  while (a < Pow2(e)) --e;
  while (a >= Pow2(e + 1)) ++e;
  return e;
}

// Rounds m (an integer part) up or not, from the comparison of what was cut
// off with one half; ties go to the even neighbour.
inline mpz_class RoundHalfEven(const mpz_class& m, int cutVersusHalf) {
  if (cutVersusHalf > 0 || (cutVersusHalf == 0 && mpz_odd_p(m.get_mpz_t()))) return m + 1;
  return m;
}

// q rounded to `bits` significant bits, exponent unbounded.
inline Q RoundToBits(const Q& q, int bits) {
  if (q == 0) return 0;
  Q a = abs(q);
  long e = Log2Floor(a);
  Q scaled = a * Pow2(bits - 1 - e);  // in [2^(bits-1), 2^bits)
  mpz_class m = scaled.get_num() / scaled.get_den();
  Q cut = scaled - Q(m);
  mpz_class r = RoundHalfEven(m, cmp(cut, Q(1, 2)));
  Q result = Q(r) * Pow2(e - bits + 1);
  return q < 0 ? Q(-result) : result;
}

// sqrt(q) rounded to `bits` significant bits, for q >= 0.
inline Q RoundSqrtToBits(const Q& q, int bits) {
  if (q < 0) throw std::domain_error("square root of a negative value");
  if (q == 0) return 0;
  long e = Log2Floor(q) >> 1;               // 2^e <= sqrt(q) < 2^(e+1), floor division
  Q scaled = q * Pow2(2 * (bits - 1 - e));  // sqrt in [2^(bits-1), 2^bits)
  mpz_class whole = scaled.get_num() / scaled.get_den();
  mpz_class m = sqrt(whole);              // floor(sqrt(scaled))
  Q half = Q(m) * Q(m) + Q(m) + Q(1, 4);  // (m + 1/2)^2
  mpz_class r = RoundHalfEven(m, cmp(scaled, half));
  return Q(r) * Pow2(e - bits + 1);
}

// As the 6-byte format stores it: 40 bits, magnitudes below 2^-128 become 0.
inline Q R40(const Q& q) {
  Q r = RoundToBits(q, kRealBits);
  if (abs(r) < Pow2(-128)) return 0;
  if (abs(r) > Q(Real::Max().ToDouble())) throw RealOverflow();
  return r;
}
inline Q R64(const Q& q) {
  return RoundToBits(q, kExtendedBits);
}

inline Q ToQ(Real r) {
  return Q(r.ToDouble());
}
inline Q ToQ(long double e) {
  int exp = 0;
  long double m = std::frexp(e, &exp);
  auto scaled = static_cast<long long>(std::ldexp(m, 63));  // exact: 64 bits fit
  return Q(mpz_class(std::to_string(scaled))) * Pow2(exp - 63);
}
// A value that is already a Real.
inline Real ToReal(const Q& q) {
  return Real::Exact(q.get_d());
}

}  // namespace kurvato::testing

#endif
