// The normal equations of the least-squares fit: most of its arithmetic.
#pragma once

#include <cstdint>
#include <vector>

#include "core/point_arrays.h"
#include "numerics/gauss_jordan.h"

namespace kurvato {

// PowerTable[i][k] = Xn_i^(k-1): one row of powers per point.
using PointPowers = OneBased<CoefArray, kMaxPoints>;

// The normal equations of the fit: NormalMatrix[k][l] = sum over i of
// PowerTable[i][k] * PowerTable[i][l] and NormalVector[k] = sum over i of
// PowerTable[i][k] * Fn[i], for k, l = 1..NumTerms, each a product rounded to
// Real and accumulated from 0 in increasing i, in both builds. The matrix is
// symmetric element for element (a product does not depend on its order), so
// each pair is summed once. A sum or product beyond the range of Real throws
// RealOverflow (the outputs are then undefined). N is 1..kMaxPoints and
// NumTerms 1..kMaxTerms; anything else throws std::out_of_range.
//
// Every sum is the same chain of Real operations whichever way it is formed;
// the fastest way this CPU offers is taken.
void BuildNormalEquations(const PointPowers& PowerTable, const PointArray& Fn,
                          TermMatrix& NormalMatrix, CoefArray& NormalVector, std::int16_t N,
                          std::int16_t NumTerms);

// The ways of forming the sums. kReference sums one element after another;
// kScalar all elements in one pass over the points; kAvx2 four elements to a
// vector, rounding in the vector lanes, where the CPU has AVX2 and FMA. Data
// beyond the range kAvx2 can bound (a magnitude over 2^58) go the kScalar way.
enum class NormalKernel { kReference, kScalar, kAvx2 };

// The ways this CPU can run, kReference first.
std::vector<NormalKernel> AvailableNormalKernels();
const char* NormalKernelName(NormalKernel kernel);

// BuildNormalEquations the given way (one that this CPU can run).
void BuildNormalEquationsWith(NormalKernel kernel, const PointPowers& PowerTable,
                              const PointArray& Fn, TermMatrix& NormalMatrix,
                              CoefArray& NormalVector, std::int16_t N, std::int16_t NumTerms);

}  // namespace kurvato
