// Solving the normal equations: Gauss-Jordan elimination with full pivoting.
#pragma once

#include <cstdint>

#include "core/point_arrays.h"
#include "core/real.h"
#include "numerics/vector_unit.h"

namespace kurvato {

// A square matrix of up to kMaxTerms rows and columns, indexed [row][column]
// from 1.
using TermMatrix = OneBased<CoefArray, kMaxTerms>;

// Solves A c = y for the leading n x n block (1 <= n <= 15) and replaces A by
// its inverse. Every product, quotient and difference is a Real operation,
// rounded as it is formed, in both builds; comparisons are exact.
//
// Each step takes as pivot the element of largest magnitude among the rows and
// columns not yet used, scanning rows then columns in increasing order and
// keeping the first of equal magnitudes. There is no tolerance: only a search
// that finds nothing but exact zeros means singular. Then the outcome names
// the step where that happened, and c is left as it was (A is then undefined).
// y is a private copy and never changes.
//
// A result beyond the range of Real throws RealOverflow to the caller, with c
// untouched.
struct SolveOutcome {
  // 0 when solved; otherwise the step (1..n) whose pivot search found only zeros.
  std::int16_t singularStep = 0;
  bool Solved() const { return singularStep == 0; }
};

// A vector unit does each row operation of a step in its lanes, with the same
// Real results.
SolveOutcome GaussJordanSolve(TermMatrix& A, CoefArray y, CoefArray& c, std::int16_t n,
                              VectorUnit unit = ChosenVectorUnit());

}  // namespace kurvato
