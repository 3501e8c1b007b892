/*
 * Fits a polynomial by least squares on data divided by its means. DoubleFit builds the normal
 * equations and hands them to Solve, which overwrites the right-hand side with the coefficients
 * and the matrix with its inverse; the inverse's diagonal then scales the coefficient errors.
 * Coefficients, fCalc and resid therefore refer to x / xAvg and f / fAvg, not to the caller's
 * units.
 */
#include "double_fit.h"

#include <cmath>
#include <utility>

namespace kurvato {
namespace {

constexpr int kN = kDoubleFitMaxPoints;
constexpr int kT = kDoubleFitMaxTerms;

// Solves A c = y and leaves the inverse in A, as the program's solver does.
bool Solve(double (&A)[kT][kT], double (&w)[kT], int n) {
  int used[kT] = {}, pivotRow[kT] = {}, pivotCol[kT] = {};
  for (int i = 0; i < n; ++i) {
    double big = 0;
    int row = -1, col = -1;
    for (int j = 0; j < n; ++j) {
      if (used[j]) continue;
      for (int k = 0; k < n; ++k) {
        if (used[k]) continue;
        // Starting big at 0 with a strict test means a remainder of zeros leaves col at -1, which
        // is reported as singular.
        if (std::fabs(A[j][k]) > big) {
          big = std::fabs(A[j][k]);
          row = j;
          col = k;
        }
      }
    }
    if (col < 0) return false;
    ++used[col];
    pivotRow[i] = row;
    pivotCol[i] = col;
    if (row != col) {
      for (int l = 0; l < n; ++l) std::swap(A[row][l], A[col][l]);
      std::swap(w[row], w[col]);
    }
    double pivot = A[col][col];
    // Putting 1 here before the row is divided leaves 1 / pivot in this place, so the inverse
    // grows inside A: a pivot of 4 becomes 0.25.
    A[col][col] = 1;
    for (int l = 0; l < n; ++l) A[col][l] /= pivot;
    w[col] /= pivot;
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      double t = A[r][col];
      A[r][col] = 0;
      for (int l = 0; l < n; ++l) A[r][l] -= A[col][l] * t;
      w[r] -= w[col] * t;
    }
  }
  // Row swaps during elimination leave the inverse's columns permuted; undoing them in reverse
  // order restores it.
  for (int s = n - 1; s >= 0; --s) {
    if (pivotRow[s] == pivotCol[s]) continue;
    for (int r = 0; r < n; ++r) std::swap(A[r][pivotRow[s]], A[r][pivotCol[s]]);
  }
  return true;
}

}  // namespace

bool DoubleFit(const double* x, const double* f, int n, int numTerms, DoubleFitResult& out) {
  double xSum = 0, fSum = 0;
  for (int i = 0; i < n; ++i) xSum += x[i];
  for (int i = 0; i < n; ++i) fSum += f[i];
  out.xAvg = xSum / n;
  out.fAvg = fSum / n;
  if (out.xAvg == 0 || out.fAvg == 0) return false;

  double xn[kN], fn[kN], powers[kN][kT];
  for (int i = 0; i < n; ++i) xn[i] = x[i] / out.xAvg;
  for (int i = 0; i < n; ++i) fn[i] = f[i] / out.fAvg;
  for (int i = 0; i < n; ++i) {
    powers[i][0] = 1;
    for (int k = 1; k < numTerms; ++k) powers[i][k] = powers[i][k - 1] * xn[i];
  }

  double A[kT][kT], w[kT];
  for (int k = 0; k < numTerms; ++k) {
    for (int l = k; l < numTerms; ++l) {
      double sum = 0;
      for (int i = 0; i < n; ++i) sum += powers[i][k] * powers[i][l];
      A[k][l] = A[l][k] = sum;
    }
  }
  for (int k = 0; k < numTerms; ++k) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += powers[i][k] * fn[i];
    w[k] = sum;
  }
  if (!Solve(A, w, numTerms)) return false;
  for (int k = 0; k < numTerms; ++k) out.a[k] = w[k];

  double ssr = 0, s1 = 0, s2 = 0;
  for (int i = 0; i < n; ++i) {
    double y = 0;
    for (int k = 0; k < numTerms; ++k) y += out.a[k] * powers[i][k];
    out.fCalc[i] = y;
    out.resid[i] = y - fn[i];
    ssr += out.resid[i] * out.resid[i];
    s1 += fn[i];
    s2 += fn[i] * fn[i];
  }
  double total = s2 - s1 * s1 / n;
  // Rounding can push ssr / total past 1, so the root's argument is held at 0. Constant f gives no
  // spread to divide by and counts as 1.
  out.corrCoef = total > 0 ? std::sqrt(std::fmax(0.0, 1 - ssr / total)) : 1;
  // With as many terms as points the divisor would be 0, so 1 is used.
  int dof = n > numTerms ? n - numTerms : 1;
  double sigma = std::sqrt(ssr / dof);
  for (int k = 0; k < numTerms; ++k) out.coefErrors[k] = std::sqrt(A[k][k]) * sigma;
  return true;
}

}  // namespace kurvato
