// The fit's loops in vector lanes, one set per vector unit, on plain arrays of
// doubles that hold Real values. Each lane gives what the Real operation
// gives: a lane whose result is a halfway case or lies beyond the largest Real
// is done again by the scalar operation (which throws RealOverflow where Real
// does); results below the range become +0.
#pragma once

#include "core/point_arrays.h"
#include "numerics/vector_unit.h"

namespace kurvato {

// The lanes take the points a block at a time: a kernel given n points reads
// and writes every array to LanePointCount(n), the inputs holding zeros past
// the last point. The arrays hold kLanePoints values (or rows).
inline constexpr int kLaneBlock = 16;
constexpr int LanePointCount(int n) {
  return (n + kLaneBlock - 1) / kLaneBlock * kLaneBlock;
}
inline constexpr int kLanePoints = LanePointCount(kMaxPoints);
// One point's row for the sums: the powers, then Fn, then zeros for the last
// vector of a row to read.
inline constexpr int kLaneRowWidth = kMaxTerms + 1 + 8;
// The solver's matrix: a row holds the n columns, the right-hand side at
// column n, zeros up to the end.
inline constexpr int kLaneMatrixWidth = kMaxTerms + 1;

// The fitted values and what the sums after them need, per point.
struct FittedValueArrays {
  const double* powers;  // [k * kLanePoints + i]: Xn_i^k
  const double* A;       // the coefficients, from A1
  const double* fn;
  int n;
  int numTerms;
  double* fCalc;         // Y = 0 + A1 P1 + A2 P2 + ...
  double* resid;         // Y - Fn
  double* residSquares;  // Resid * Resid, or nullptr where no Real square is wanted
  double* fnSquares;     // Fn * Fn
};

struct LaneKernels {
  // q[i] := a[i] / b for i < n.
  void (*divideAll)(const double* a, double b, double* q, int n);
  // powers[k * kLanePoints + i] := Xn_i^k, each the previous times Xn_i, for
  // k < numTerms; the same in rows[i * kLaneRowWidth + k], Fn_i at k =
  // numTerms and zeros after it.
  void (*powerRows)(const double* xn, const double* fn, int n, int numTerms, double* powers,
                    double* rows);
  void (*fittedValues)(const FittedValueArrays& arrays);
  // sums[k * kLaneMatrixWidth + l] := the sum over the rows of row[k] * row[l]
  // from 0 in increasing i, for k < numTerms and k <= l <= numTerms (l =
  // numTerms: Fn, the right-hand side). False, with nothing formed, when a
  // value exceeds what the lanes can bound (2^58 in magnitude).
  bool (*normalSums)(const double* rows, int n, int numTerms, double* sums);
  // One step of Gauss-Jordan with the pivot on the diagonal at p: row p
  // divided by the pivot (held at [p][p], which becomes 1 / pivot), then every
  // other row r less row p times the element [r][p] (which becomes 0 first).
  // Each row holds its n + 1 elements (the right-hand side last).
  void (*pivotStep)(double* matrix, int n, int p);
};

// The kernels of a vector unit this CPU runs; nullptr for kScalar.
const LaneKernels* KernelsFor(VectorUnit unit);

// The Real operations the lanes fall back on, out of line, so that no copy of
// them is ever compiled for a wider unit than the CPU has.
double RealProductOf(double a, double b);
double RealSumOf(double a, double b);
double RealDifferenceOf(double a, double b);
double RealQuotientOf(double a, double b);

}  // namespace kurvato
