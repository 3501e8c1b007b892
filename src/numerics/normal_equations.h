// The normal equations of the least-squares fit: most of its arithmetic.
#pragma once

#include <cstdint>

#include "core/point_arrays.h"
#include "numerics/gauss_jordan.h"
#include "numerics/vector_unit.h"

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
// Every sum is the same chain of Real operations whatever the unit: kScalar
// forms all of them in one pass over the points, a vector unit several sums
// to a vector, rounding in the lanes. Data beyond what the lanes can bound (a
// magnitude over 2^58) go the kScalar way.
void BuildNormalEquations(const PointPowers& PowerTable, const PointArray& Fn,
                          TermMatrix& NormalMatrix, CoefArray& NormalVector, std::int16_t N,
                          std::int16_t NumTerms, VectorUnit unit = ChosenVectorUnit());

// The same from the points' rows as the fit's lanes hold them
// (rows[i * kLaneRowWidth + k]: the powers from Xn^0, Fn at k = NumTerms,
// zeros after it).
void NormalEquationsOfRows(const double* rows, TermMatrix& NormalMatrix, CoefArray& NormalVector,
                           std::int16_t N, std::int16_t NumTerms, VectorUnit unit);

// The sums by their definition, one element after another: what every unit
// must give.
void ReferenceNormalEquations(const PointPowers& PowerTable, const PointArray& Fn,
                              TermMatrix& NormalMatrix, CoefArray& NormalVector, std::int16_t N,
                              std::int16_t NumTerms);

}  // namespace kurvato
