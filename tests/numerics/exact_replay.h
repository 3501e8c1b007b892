// The numerics replayed in exact rationals, rounding after every operation as
// the program's arithmetic does. Written from the description of each
// procedure, not from its code, so that a wrong order of operations, a
// missing rounding or a wrong precision in either build shows as a difference
// in the last bits.
#pragma once

#if KURVATO_HAVE_GMP

#include <vector>

#include "numerics/exact_rounding.h"

namespace kurvato::testing {

using QVector = std::vector<Q>;        // index 0 unused
using QMatrix = std::vector<QVector>;  // [row][column], index 0 unused

inline QMatrix SquareMatrix(int n) {
  return QMatrix(n + 1, QVector(n + 1));
}

enum class TieRule { kFirstWins, kLastWins };

// Gauss-Jordan with full pivoting, every product, quotient and difference
// rounded to 40 bits. Returns the step whose search found only zeros, 0 when
// solved. A becomes the inverse, c the solution.
inline int ReplaySolve(QMatrix& A, QVector y, QVector& c, int n,
                       TieRule ties = TieRule::kFirstWins) {
  std::vector<int> used(n + 1), pivotRow(n + 1), pivotCol(n + 1);
  QVector& W = y;
  for (int i = 1; i <= n; ++i) {
    Q big = 0;
    int row = 0, col = 0;
    for (int j = 1; j <= n; ++j) {
      if (used[j]) continue;
      for (int k = 1; k <= n; ++k) {
        if (used[k]) continue;
        Q m = abs(A[j][k]);
        bool take = ties == TieRule::kFirstWins ? m > big : (m >= big && m != 0);
        if (take) {
          big = m;
          row = j;
          col = k;
        }
      }
    }
    if (col == 0) return i;
    used[col] = 1;
    pivotRow[i] = row;
    pivotCol[i] = col;
    if (row != col) {
      std::swap(A[row], A[col]);
      std::swap(W[row], W[col]);
    }
    Q pivot = A[col][col];
    A[col][col] = 1;
    for (int l = 1; l <= n; ++l) A[col][l] = R40(A[col][l] / pivot);
    W[col] = R40(W[col] / pivot);
    for (int r = 1; r <= n; ++r) {
      if (r == col) continue;
      Q t = A[r][col];
      A[r][col] = 0;
      for (int l = 1; l <= n; ++l) A[r][l] = R40(A[r][l] - R40(A[col][l] * t));
      W[r] = R40(W[r] - R40(W[col] * t));
    }
  }
  for (int s = n; s >= 1; --s) {
    if (pivotRow[s] == pivotCol[s]) continue;
    for (int r = 1; r <= n; ++r) std::swap(A[r][pivotRow[s]], A[r][pivotCol[s]]);
  }
  c = W;
  return 0;
}

struct ReplayedFit {
  Q Xavg, Favg, CorrCoef, SSR;
  QVector A, CoefErrors, FCalc, Resid;
  int singularStep = 0;
};

// The least-squares fit as both builds compute it; extended = kurvato87.
// Expects data that normalise and a fit with a positive diagonal.
inline ReplayedFit ReplayFit(const QVector& X, const QVector& F, int numTerms, bool extended) {
  int N = static_cast<int>(X.size()) - 1;
  ReplayedFit r;
  Q xs = 0, fs = 0;
  for (int i = 1; i <= N; ++i) xs = R40(xs + X[i]);
  for (int i = 1; i <= N; ++i) fs = R40(fs + F[i]);
  r.Xavg = extended ? R40(R64(xs / N)) : R40(xs / N);
  r.Favg = extended ? R40(R64(fs / N)) : R40(fs / N);
  QVector Xn(N + 1), Fn(N + 1);
  for (int i = 1; i <= N; ++i) Xn[i] = R40(X[i] / r.Xavg);
  for (int i = 1; i <= N; ++i) Fn[i] = R40(F[i] / r.Favg);
  QMatrix P(N + 1, QVector(numTerms + 1));
  for (int i = 1; i <= N; ++i) {
    P[i][1] = 1;
    for (int k = 2; k <= numTerms; ++k) P[i][k] = R40(P[i][k - 1] * Xn[i]);
  }
  QMatrix M = SquareMatrix(numTerms);
  QVector v(numTerms + 1);
  for (int k = 1; k <= numTerms; ++k) {
    for (int l = 1; l <= numTerms; ++l) {
      Q sum = 0;
      for (int i = 1; i <= N; ++i) sum = R40(sum + R40(P[i][k] * P[i][l]));
      M[k][l] = sum;
    }
    Q sum = 0;
    for (int i = 1; i <= N; ++i) sum = R40(sum + R40(P[i][k] * Fn[i]));
    v[k] = sum;
  }
  r.singularStep = ReplaySolve(M, v, r.A, numTerms);
  if (r.singularStep != 0) return r;
  r.FCalc.assign(N + 1, 0);
  r.Resid.assign(N + 1, 0);
  Q SSR = 0, S1 = 0, S2 = 0;
  for (int i = 1; i <= N; ++i) {
    Q y = 0;
    for (int k = 1; k <= numTerms; ++k) y = R40(y + R40(r.A[k] * P[i][k]));
    r.FCalc[i] = y;
    r.Resid[i] = R40(y - Fn[i]);
    Q res = r.Resid[i];
    SSR = extended ? R40(R64(SSR + R64(res * res))) : R40(SSR + R40(res * res));
    S1 = R40(S1 + Fn[i]);
    S2 = R40(S2 + R40(Fn[i] * Fn[i]));
  }
  r.SSR = SSR;
  if (extended) {
    Q total = R64(S2 - R64(R64(S1 * S1) / N));
    Q q = R64(1 - R64(SSR / total));
    r.CorrCoef = R40(RoundSqrtToBits(q, kExtendedBits));
  } else {
    Q total = R40(S2 - R40(R40(S1 * S1) / N));
    Q q = R40(1 - R40(SSR / total));
    r.CorrCoef = R40(RoundSqrtToBits(q, kRealBits));
  }
  int dof = N == numTerms ? 1 : N - numTerms;
  Q sigma = extended ? R40(RoundSqrtToBits(R64(SSR / dof), kExtendedBits))
                     : R40(RoundSqrtToBits(R40(SSR / dof), kRealBits));
  r.CoefErrors.assign(numTerms + 1, 0);
  for (int k = 1; k <= numTerms; ++k) {
    r.CoefErrors[k] = extended ? R40(R64(RoundSqrtToBits(M[k][k], kExtendedBits) * sigma))
                               : R40(R40(RoundSqrtToBits(M[k][k], kRealBits)) * sigma);
  }
  return r;
}

}  // namespace kurvato::testing

#endif
