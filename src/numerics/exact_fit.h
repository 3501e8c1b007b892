// The least-squares polynomial of the stored data in exact rational
// arithmetic: the reference that the program's own fit, computed in Real, is
// measured against, and the source of the figures that need the true solution
// (the statistics of an order scan, the bands at X).
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <vector>

#include "core/point_arrays.h"
#include "core/real.h"

namespace kurvato {

struct ExactFit {
  std::int16_t NumTerms = 0;
  std::int16_t NumPoints = 0;
  // False when the normal matrix is singular in exact arithmetic (fewer
  // distinct X values than terms): no unique solution, and nothing below holds.
  bool solved = false;
  // A[1..NumTerms] (A[0] unused): the coefficients of Fn(Xn), Xn = X / Xavg
  // and Fn = F(x) / Favg divided exactly.
  std::vector<mpq_class> A;
  // The residual sum of squares of that solution and the total sum of
  // squares about the exact mean of F(x), both in the data's units.
  mpq_class SSR;
  mpq_class TSS;

  // The fraction-free elimination of the normal matrix of the powers of
  // x = X * 2^xScale (whole numbers), kept to solve for other right-hand
  // sides: U[k][l] for l >= k, rows 1..NumTerms (index 0 unused).
  long xScale = 0;
  std::vector<std::vector<mpz_class>> U;
};

// The exact least-squares solution for NumTerms terms of the N points,
// normalised by the given means (the program's own Xavg and Favg, which must
// not be 0): minimises the sum over i of (A1 + A2 Xn_i + ... - Fn_i)^2 with
// Xn_i = X[i] / Xavg and Fn_i = F(x)[i] / Favg taken exactly, not rounded.
//
// Arithmetic: every Real is a whole number times a power of two, so X and
// F(x) are scaled by powers of two to whole numbers, the normal equations
// formed in whole numbers and solved by fraction-free (Bareiss) elimination,
// which divides only exactly; the solution is then scaled back. Nothing is
// rounded. The cost grows with the bits the powers need: about 1 ms for 300
// points at order 14 whose X span a few binary orders of magnitude.
//
// N is 1..kMaxPoints and NumTerms 1..kMaxTerms; anything else throws
// std::out_of_range.
ExactFit FitExactly(const PointArray& X, const PointArray& Fx, std::int16_t N,
                    std::int16_t NumTerms, Real Xavg, Real Favg);

// h(X) = v' (V'V)^-1 v: v the powers 1, X, X^2, ... of X and V the data's
// table of the same powers. The variance of the fitted value at X is
// sigma^2 h(X), whatever the normalisation. Exact. The fit must be solved.
mpq_class Leverage(const ExactFit& fit, Real X);

}  // namespace kurvato
