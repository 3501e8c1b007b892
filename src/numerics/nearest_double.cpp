#include "numerics/nearest_double.h"

#include <cfloat>
#include <cmath>

namespace kurvato {
namespace {

// The e with 2^e <= a < 2^(e+1), for a > 0.
long Log2Floor(const mpq_class& a) {
  long e = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 2));
  // The sizes put e within one of the answer.
  mpq_class p = 1;
  auto scaled = [&](long s) {
    mpq_class r = a;
    if (s >= 0) {
      mpq_div_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(s));
    } else {
      mpq_mul_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(-s));
    }
    return r;  // a / 2^s
  };
  while (scaled(e) < p) --e;
  while (scaled(e + 1) >= p) ++e;
  return e;
}

}  // namespace

std::optional<double> NearestDouble(const mpq_class& q) {
  if (q == 0) return 0.0;
  mpq_class a = abs(q);
  long e = Log2Floor(a);
  if (e > DBL_MAX_EXP) return std::nullopt;
  // The unit of the last bit: 2^(e-52) for normal values, 2^-1074 below.
  long unit = std::max<long>(e - 52, DBL_MIN_EXP - DBL_MANT_DIG);
  if (e < unit - 2) return q < 0 ? -0.0 : 0.0;  // below half the smallest subnormal
  // a / 2^unit = n / d: its whole part and remainder.
  mpz_class n = a.get_num(), d = a.get_den();
  if (unit >= 0) {
    mpz_mul_2exp(d.get_mpz_t(), d.get_mpz_t(), static_cast<mp_bitcnt_t>(unit));
  } else {
    mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(-unit));
  }
  mpz_class m, r;
  mpz_tdiv_qr(m.get_mpz_t(), r.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  int half = cmp(2 * r, d);
  if (half > 0 || (half == 0 && mpz_odd_p(m.get_mpz_t()))) ++m;
  double result = std::ldexp(m.get_d(), static_cast<int>(unit));  // m <= 2^53: exact
  if (std::isinf(result)) return std::nullopt;
  return q < 0 ? -result : result;
}

}  // namespace kurvato
