#include "numerics/gauss_jordan.h"

#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include "numerics/lane_kernels.h"
#include "numerics/point_order.h"

namespace kurvato {
namespace {

// What each step chose, and which columns have been pivoted.
struct PivotLog {
  std::array<int, kMaxTerms + 1> row{};
  std::array<int, kMaxTerms + 1> column{};
  std::array<int, kMaxTerms + 1> useCount{};
};

// Brings the pivot at (pivotRow, p) onto the diagonal; the right-hand side
// moves with its row.
void SwapPivotRows(TermMatrix& A, CoefArray& W, int n, int pivotRow, int p) {
  if (pivotRow == p) return;
  for (int l = 1; l <= n; ++l) SwapReals(A[pivotRow][l], A[p][l]);
  SwapReals(W[pivotRow], W[p]);
}

// The elimination proper: 0, or the step whose search found only zeros.
int Eliminate(TermMatrix& A, CoefArray& W, int n, PivotLog& log) {
  for (int i = 1; i <= n; ++i) {
    Real big;
    int pivotRow = 0;
    int p = 0;
    for (int j = 1; j <= n; ++j) {
      if (log.useCount[j] != 0) continue;  // a pivot row: its pivot is on the diagonal
      for (int k = 1; k <= n; ++k) {
        if (log.useCount[k] != 0) continue;
        Real magnitude = Abs(A[j][k]);
        if (magnitude > big) {
          big = magnitude;
          pivotRow = j;
          p = k;
        }
      }
    }
    if (p == 0) return i;
    ++log.useCount[p];
    log.row[i] = pivotRow;
    log.column[i] = p;
    SwapPivotRows(A, W, n, pivotRow, p);

    // Putting 1 in the pivot's place before the division leaves 1/pivot there:
    // this is what turns A into its inverse in place.
    Real pivot = A[p][p];
    A[p][p] = Real::FromInt(1);
    for (int l = 1; l <= n; ++l) A[p][l] = A[p][l] / pivot;
    W[p] = W[p] / pivot;

    for (int r = 1; r <= n; ++r) {
      if (r == p) continue;
      Real t = A[r][p];
      A[r][p] = Real();
      for (int l = 1; l <= n; ++l) A[r][l] = A[r][l] - A[p][l] * t;
      W[r] = W[r] - W[p] * t;
    }
  }
  return 0;
}

// The same steps on a copy whose rows the lanes read: the n columns, then the
// right-hand side, then zeros. The search compares the same magnitudes.
SolveOutcome SolveInLanes(const LaneKernels& lanes, TermMatrix& A, const CoefArray& y, CoefArray& c,
                          int n) {
  alignas(64) double m[kMaxTerms][kLaneMatrixWidth] = {};
  for (int r = 0; r < n; ++r) {
    for (int l = 0; l < n; ++l) m[r][l] = A[r + 1][l + 1].ToDouble();
    m[r][n] = y[r + 1].ToDouble();
  }
  PivotLog log;
  for (int i = 1; i <= n; ++i) {
    double big = 0;
    int pivotRow = 0;
    int p = 0;
    for (int j = 1; j <= n; ++j) {
      if (log.useCount[j] != 0) continue;
      for (int k = 1; k <= n; ++k) {
        if (log.useCount[k] != 0) continue;
        double magnitude = std::fabs(m[j - 1][k - 1]);
        if (magnitude > big) {
          big = magnitude;
          pivotRow = j;
          p = k;
        }
      }
    }
    if (p == 0) return SolveOutcome{static_cast<std::int16_t>(i)};
    ++log.useCount[p];
    log.row[i] = pivotRow;
    log.column[i] = p;
    if (pivotRow != p) std::swap(m[pivotRow - 1], m[p - 1]);
    lanes.pivotStep(&m[0][0], n, p - 1);
  }
  for (int s = n; s >= 1; --s) {
    if (log.row[s] == log.column[s]) continue;
    for (int r = 0; r < n; ++r) std::swap(m[r][log.row[s] - 1], m[r][log.column[s] - 1]);
  }
  for (int r = 0; r < n; ++r) {
    for (int l = 0; l < n; ++l) A[r + 1][l + 1] = std::bit_cast<Real>(m[r][l]);
    c[r + 1] = std::bit_cast<Real>(m[r][n]);
  }
  return SolveOutcome{};
}

}  // namespace

SolveOutcome GaussJordanSolve(TermMatrix& A, CoefArray y, CoefArray& c, std::int16_t n,
                              VectorUnit unit) {
  const LaneKernels* lanes = KernelsFor(unit);
  if (lanes != nullptr && n >= 1 && n <= kMaxTerms) return SolveInLanes(*lanes, A, y, c, n);
  CoefArray W = y;
  PivotLog log;
  if (int step = Eliminate(A, W, n, log); step != 0) {
    return SolveOutcome{static_cast<std::int16_t>(step)};
  }
  // The row exchanges permuted the inverse's columns; undo them last step first.
  for (int s = n; s >= 1; --s) {
    if (log.row[s] == log.column[s]) continue;
    for (int r = 1; r <= n; ++r) SwapReals(A[r][log.row[s]], A[r][log.column[s]]);
  }
  for (int i = 1; i <= n; ++i) c[i] = W[i];
  return SolveOutcome{};
}

}  // namespace kurvato
