#include "numerics/exact_fit.h"

#include <cmath>
#include <stdexcept>

#include "numerics/dyadic_real.h"

namespace kurvato {
namespace {

mpz_class TimesPowerOfTwo(const mpz_class& m, long e) {
  mpz_class r;
  mpz_mul_2exp(r.get_mpz_t(), m.get_mpz_t(), static_cast<mp_bitcnt_t>(e));
  return r;
}

mpq_class PowerOfTwo(long e) {
  mpq_class r = 1;
  if (e >= 0) {
    mpq_mul_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(e));
  } else {
    mpq_div_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
  }
  return r;
}

// values[1..N] as whole numbers values[i] * 2^scale, with the smallest scale
// that makes them all whole (it may be negative).
struct ScaledValues {
  std::vector<mpz_class> v;  // index 0 unused
  long scale = 0;
};

ScaledValues Scaled(const PointArray& values, int N) {
  std::vector<Dyadic> d(static_cast<std::size_t>(N) + 1);
  bool any = false;
  long lowest = 0;
  for (int i = 1; i <= N; ++i) {
    d[i] = DyadicOf(values[i]);
    if (d[i].m == 0) continue;
    if (!any || d[i].e < lowest) lowest = d[i].e;
    any = true;
  }
  ScaledValues s;
  s.scale = -lowest;
  s.v.resize(static_cast<std::size_t>(N) + 1);
  for (int i = 1; i <= N; ++i) {
    if (d[i].m == 0) continue;
    mpz_set_si(s.v[i].get_mpz_t(), d[i].m);
    mpz_mul_2exp(s.v[i].get_mpz_t(), s.v[i].get_mpz_t(),
                 static_cast<mp_bitcnt_t>(d[i].e + s.scale));
  }
  return s;
}

// Replays the forward elimination of U on the right-hand side c (whole
// numbers), then solves back: hands back num with (normal matrix) z = c for
// z = num / det, det = U[n][n]. Every division is exact.
std::vector<mpz_class> SolveWith(const std::vector<std::vector<mpz_class>>& U,
                                 std::vector<mpz_class> c, int n) {
  mpz_class t;
  for (int k = 1; k < n; ++k) {
    const mpz_class& pivot = U[k][k];
    for (int i = k + 1; i <= n; ++i) {
      t = pivot * c[i];
      mpz_submul(t.get_mpz_t(), U[k][i].get_mpz_t(), c[k].get_mpz_t());
      if (k > 1) {
        mpz_divexact(c[i].get_mpz_t(), t.get_mpz_t(), U[k - 1][k - 1].get_mpz_t());
      } else {
        c[i] = t;
      }
    }
  }
  const mpz_class& det = U[n][n];
  std::vector<mpz_class> num(static_cast<std::size_t>(n) + 1);
  num[n] = c[n];
  for (int i = n - 1; i >= 1; --i) {
    t = det * c[i];
    for (int j = i + 1; j <= n; ++j) {
      mpz_submul(t.get_mpz_t(), U[i][j].get_mpz_t(), num[j].get_mpz_t());
    }
    mpz_divexact(num[i].get_mpz_t(), t.get_mpz_t(), U[i][i].get_mpz_t());
  }
  return num;
}

}  // namespace

ExactFit FitExactly(const PointArray& X, const PointArray& Fx, std::int16_t N,
                    std::int16_t NumTerms, Real Xavg, Real Favg) {
  if (N < 1 || N > kMaxPoints || NumTerms < 1 || NumTerms > kMaxTerms) {
    throw std::out_of_range("FitExactly: N or NumTerms out of range");
  }
  const int n = NumTerms;
  ExactFit fit;
  fit.NumTerms = NumTerms;
  fit.NumPoints = N;

  ScaledValues x = Scaled(X, N);
  ScaledValues f = Scaled(Fx, N);
  fit.xScale = x.scale;

  // The power sums sum x^p (p = 0 .. 2n - 2), the right-hand sides
  // sum x^(k-1) f, and sum f and sum f^2, all whole numbers.
  std::vector<mpz_class> powerSums(static_cast<std::size_t>(2 * n - 1));
  std::vector<mpz_class> b(static_cast<std::size_t>(n) + 1);
  mpz_class fSum, fSquares, power;
  for (int i = 1; i <= N; ++i) {
    power = 1;
    for (int p = 0; p <= 2 * n - 2; ++p) {
      powerSums[p] += power;
      if (p < n) mpz_addmul(b[p + 1].get_mpz_t(), power.get_mpz_t(), f.v[i].get_mpz_t());
      if (p < 2 * n - 2) power *= x.v[i];
    }
    fSum += f.v[i];
    mpz_addmul(fSquares.get_mpz_t(), f.v[i].get_mpz_t(), f.v[i].get_mpz_t());
  }

  // Bareiss elimination of the symmetric normal matrix: each step keeps the
  // upper triangle only (the update keeps the matrix symmetric), and the
  // pivots are its leading principal minors, positive unless the matrix is
  // singular, so no row is exchanged.
  std::vector<std::vector<mpz_class>>& U = fit.U;
  U.assign(static_cast<std::size_t>(n) + 1,
           std::vector<mpz_class>(static_cast<std::size_t>(n) + 1));
  for (int k = 1; k <= n; ++k) {
    for (int l = k; l <= n; ++l) U[k][l] = powerSums[k + l - 2];
  }
  mpz_class t;
  for (int k = 1; k <= n; ++k) {
    if (U[k][k] == 0) return fit;  // singular: fit.solved stays false
    for (int i = k + 1; i <= n; ++i) {
      for (int j = i; j <= n; ++j) {
        t = U[k][k] * U[i][j];
        mpz_submul(t.get_mpz_t(), U[k][i].get_mpz_t(), U[k][j].get_mpz_t());
        if (k > 1) {
          mpz_divexact(U[i][j].get_mpz_t(), t.get_mpz_t(), U[k - 1][k - 1].get_mpz_t());
        } else {
          U[i][j] = t;
        }
      }
    }
  }
  fit.solved = true;
  const mpz_class& det = U[n][n];
  std::vector<mpz_class> num = SolveWith(U, b, n);

  // The solution g = num / det fits f by sum g_k x^(k-1); in normalised units
  // A_k = g_k * 2^(xScale (k-1) - fScale) * Xavg^(k-1) / Favg.
  // Every Real is a double exactly, and mpq_class takes a double exactly.
  const mpq_class xavg(Xavg.ToDouble());
  const mpq_class favg(Favg.ToDouble());
  fit.A.assign(static_cast<std::size_t>(n) + 1, 0);
  mpq_class factor = PowerOfTwo(-f.scale) / favg;
  const mpq_class step = PowerOfTwo(x.scale) * xavg;
  for (int k = 1; k <= n; ++k) {
    fit.A[k] = mpq_class(num[k], det) * factor;
    fit.A[k].canonicalize();
    factor *= step;
  }

  // The residual sum of squares of a least-squares solution is f'f - g'b.
  mpz_class explained;
  for (int k = 1; k <= n; ++k) {
    mpz_addmul(explained.get_mpz_t(), num[k].get_mpz_t(), b[k].get_mpz_t());
  }
  const mpq_class unit = PowerOfTwo(-2 * f.scale);
  fit.SSR = mpq_class(fSquares * det - explained, det);
  fit.SSR.canonicalize();
  fit.SSR *= unit;
  fit.TSS = mpq_class(fSquares * N - fSum * fSum, N);
  fit.TSS.canonicalize();
  fit.TSS *= unit;
  return fit;
}

mpq_class Leverage(const ExactFit& fit, Real X) {
  if (!fit.solved) throw std::logic_error("Leverage: the exact fit has no solution");
  const int n = fit.NumTerms;
  // x = X * 2^xScale = xi / 2^u with xi whole; the powers x^(k-1) as
  // w_k / 2^(u (n-1)) with w_k = xi^(k-1) 2^(u (n-k)), whole numbers.
  Dyadic d = DyadicOf(X);
  long e = d.e + fit.xScale;
  mpz_class xi = d.m == 0 ? mpz_class(0) : (e >= 0 ? TimesPowerOfTwo(d.m, e) : mpz_class(d.m));
  long u = d.m == 0 || e >= 0 ? 0 : -e;
  std::vector<mpz_class> w(static_cast<std::size_t>(n) + 1);
  mpz_class power = 1;
  for (int k = 1; k <= n; ++k) {
    w[k] = TimesPowerOfTwo(power, u * (n - k));
    power *= xi;
  }
  std::vector<mpz_class> num = SolveWith(fit.U, w, n);
  mpz_class sum;
  for (int k = 1; k <= n; ++k) mpz_addmul(sum.get_mpz_t(), w[k].get_mpz_t(), num[k].get_mpz_t());
  mpq_class h(sum, fit.U[n][n]);
  h.canonicalize();
  return h * PowerOfTwo(-2 * u * (n - 1));
}

}  // namespace kurvato
