#include "numerics/nearest_double.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace kurvato {
namespace {

// The normal range, well inside: one division to a quotient of 55 or 56
// bits, then the rounding of its last bits with the remainder as sticky bit.
double NormalNearest(mpz_srcptr n, mpz_srcptr d, long estimate) {
  const long shift = 55 - estimate;  // the quotient below 2^56, at least 2^54
  mpz_class scaled, quotient, remainder;
  if (shift >= 0) {
    mpz_mul_2exp(scaled.get_mpz_t(), n, static_cast<mp_bitcnt_t>(shift));
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), d);
  } else {
    mpz_mul_2exp(scaled.get_mpz_t(), d, static_cast<mp_bitcnt_t>(-shift));
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), n, scaled.get_mpz_t());
  }
  const unsigned long long whole = mpz_get_ui(quotient.get_mpz_t());
  const int bits = 64 - std::countl_zero(whole);
  const int drop = bits - DBL_MANT_DIG;  // 2 or 3
  unsigned long long mantissa = whole >> drop;
  const unsigned long long cut = whole & ((1ULL << drop) - 1), half = 1ULL << (drop - 1);
  const bool sticky = mpz_sgn(remainder.get_mpz_t()) != 0;
  if (cut > half || (cut == half && (sticky || (mantissa & 1) != 0))) ++mantissa;
  // whole / 2^shift has the exponent bits - 1 - shift.
  return std::ldexp(static_cast<double>(mantissa), drop - static_cast<int>(shift));
}

}  // namespace

std::optional<double> NearestDouble(const mpq_class& q) {
  const int sign = mpz_sgn(q.get_num_mpz_t());
  if (sign == 0) return 0.0;
  {
    const long estimate = static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 2)) -
                          static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 2));
    if (estimate > DBL_MIN_EXP + 2 && estimate < DBL_MAX_EXP - 2) {
      mpz_class n = abs(q.get_num());
      const double result = NormalNearest(n.get_mpz_t(), q.get_den_mpz_t(), estimate);
      return sign < 0 ? -result : result;
    }
  }
  // |q| = n / d with n, d > 0 (the denominator carries no sign).
  mpz_class n = abs(q.get_num()), d = q.get_den();
  // 2^(e-1) < n / d < 2^(e+1) from the sizes; then floor(log2(n / d)).
  long e = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 2));
  {
    mpz_class a = n, b = d;  // n / d >= 2^e  <=>  n >= d 2^e
    if (e >= 0) {
      mpz_mul_2exp(b.get_mpz_t(), b.get_mpz_t(), static_cast<mp_bitcnt_t>(e));
    } else {
      mpz_mul_2exp(a.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(-e));
    }
    if (a < b) --e;
  }
  if (e > DBL_MAX_EXP) return std::nullopt;
  // The unit of the last bit: 2^(e-52) for normal values, 2^-1074 below.
  const long unit = std::max<long>(e - 52, DBL_MIN_EXP - DBL_MANT_DIG);
  if (e < unit - 2) return sign < 0 ? -0.0 : 0.0;  // below half the smallest subnormal
  if (unit >= 0) {
    mpz_mul_2exp(d.get_mpz_t(), d.get_mpz_t(), static_cast<mp_bitcnt_t>(unit));
  } else {
    mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(-unit));
  }
  // (n / d) / 2^unit: its whole part m and the remainder, against one half.
  mpz_class m, r;
  mpz_tdiv_qr(m.get_mpz_t(), r.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  mpz_mul_2exp(r.get_mpz_t(), r.get_mpz_t(), 1);
  const int half = cmp(r, d);
  if (half > 0 || (half == 0 && mpz_odd_p(m.get_mpz_t()))) ++m;
  double result = std::ldexp(m.get_d(), static_cast<int>(unit));  // m <= 2^53: exact
  if (std::isinf(result)) return std::nullopt;
  return sign < 0 ? -result : result;
}

}  // namespace kurvato
