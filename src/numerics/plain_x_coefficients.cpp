#include "numerics/plain_x_coefficients.h"

#include <cmath>
#include <stdexcept>

#include "numerics/dyadic_real.h"
#include "numerics/nearest_double.h"

namespace kurvato {
namespace {

// With Xavg = mx 2^ex, Favg = mf 2^ef and A(k) = ma 2^ea (mx, mf, ma odd
// whole numbers): c(k-1) = mf ma / mx^(k-1) * 2^(ef + ea - ex (k-1)), so the
// work is whole numbers. The quotients are left unreduced unless `reduced`
// asks (NearestDouble takes them as they are).
std::vector<mpq_class> Coefficients(const FitResult& fit, bool reduced) {
  if (fit.Xavg.IsZero()) throw std::invalid_argument("PlainXCoefficients: Xavg = 0");
  const Dyadic x = DyadicOf(fit.Xavg), f = DyadicOf(fit.Favg);
  mpz_class power = 1;  // |mx|^(k-1)
  std::vector<mpq_class> c(static_cast<std::size_t>(fit.NumTerms));
  for (int k = 1; k <= fit.NumTerms; ++k) {
    mpq_class& q = c[static_cast<std::size_t>(k - 1)];
    const Dyadic a = DyadicOf(fit.A[k]);
    // The sign of mx^(k-1) goes to the numerator.
    const long sign = x.m < 0 && (k - 1) % 2 == 1 ? -1 : 1;
    mpz_set_si(q.get_num_mpz_t(), f.m * sign);
    mpz_mul_si(q.get_num_mpz_t(), q.get_num_mpz_t(), a.m);
    mpz_set(q.get_den_mpz_t(), power.get_mpz_t());
    const long shift = f.e + a.e - x.e * (k - 1);
    if (shift >= 0) {
      mpz_mul_2exp(q.get_num_mpz_t(), q.get_num_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    } else {
      mpz_mul_2exp(q.get_den_mpz_t(), q.get_den_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    }
    if (reduced) q.canonicalize();
    mpz_mul_ui(power.get_mpz_t(), power.get_mpz_t(), static_cast<unsigned long>(std::labs(x.m)));
  }
  return c;
}

}  // namespace

std::vector<mpq_class> ExactPlainXCoefficients(const FitResult& fit) {
  return Coefficients(fit, true);
}

std::vector<std::optional<double>> PlainXCoefficients(const FitResult& fit) {
  std::vector<std::optional<double>> c;
  for (const mpq_class& q : Coefficients(fit, false)) c.push_back(NearestDouble(q));
  return c;
}

}  // namespace kurvato
