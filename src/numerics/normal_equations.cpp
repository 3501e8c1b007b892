#include "numerics/normal_equations.h"

#include <bit>
#include <stdexcept>

#include "numerics/lane_kernels.h"

namespace kurvato {
namespace {

// The sums as the one-pass and the lanes leave them: sums[k][l] for
// 0 <= k < NumTerms and k <= l <= NumTerms, with l = NumTerms the right-hand side.
using SumTable = double[kMaxTerms][kLaneMatrixWidth];

void CheckRange(int n, int numTerms) {
  if (n < 0 || n > kMaxPoints || numTerms < 0 || numTerms > kMaxTerms) {
    throw std::out_of_range("normal equations: point or term count out of range");
  }
}

void StoreSums(const SumTable& sums, TermMatrix& NormalMatrix, CoefArray& NormalVector,
               int numTerms) {
  for (int k = 0; k < numTerms; ++k) {
    for (int l = k; l < numTerms; ++l) {
      Real sum = std::bit_cast<Real>(sums[k][l]);
      NormalMatrix[k + 1][l + 1] = sum;
      NormalMatrix[l + 1][k + 1] = sum;
    }
    NormalVector[k + 1] = std::bit_cast<Real>(sums[k][numTerms]);
  }
}

// Every sum in one pass over the points: the chains are independent, so the
// processor overlaps them, and each still adds its products in increasing i.
// rowOf(i, row) gives point i's powers and Fn after them.
template <typename RowOf>
void ScalarSums(int n, int numTerms, RowOf rowOf, SumTable& out) {
  Real sums[kMaxTerms][kMaxTerms + 1]{};
  for (int i = 0; i < n; ++i) {
    Real row[kMaxTerms + 1];
    rowOf(i, row);
    for (int k = 0; k < numTerms; ++k) {
      Real a = row[k];
      Real* s = sums[k];
      for (int l = k; l <= numTerms; ++l) s[l] = s[l] + a * row[l];
    }
  }
  for (int k = 0; k < numTerms; ++k) {
    for (int l = k; l <= numTerms; ++l) out[k][l] = sums[k][l].ToDouble();
  }
}

}  // namespace

void ReferenceNormalEquations(const PointPowers& PowerTable, const PointArray& Fn,
                              TermMatrix& NormalMatrix, CoefArray& NormalVector, std::int16_t N,
                              std::int16_t NumTerms) {
  CheckRange(N, NumTerms);
  for (int k = 1; k <= NumTerms; ++k) {
    for (int l = k; l <= NumTerms; ++l) {
      Real sum;
      for (int i = 1; i <= N; ++i) sum = sum + PowerTable[i][k] * PowerTable[i][l];
      NormalMatrix[k][l] = sum;
      NormalMatrix[l][k] = sum;
    }
  }
  for (int k = 1; k <= NumTerms; ++k) {
    Real sum;
    for (int i = 1; i <= N; ++i) sum = sum + PowerTable[i][k] * Fn[i];
    NormalVector[k] = sum;
  }
}

void NormalEquationsOfRows(const double* rows, TermMatrix& NormalMatrix, CoefArray& NormalVector,
                           std::int16_t N, std::int16_t NumTerms, VectorUnit unit) {
  CheckRange(N, NumTerms);
  SumTable sums{};
  const LaneKernels* lanes = KernelsFor(unit);
  if (lanes == nullptr || !lanes->normalSums(rows, N, NumTerms, &sums[0][0])) {
    ScalarSums(
        N, NumTerms,
        [&](int i, Real* row) {
          for (int k = 0; k <= NumTerms; ++k) {
            row[k] = std::bit_cast<Real>(rows[i * kLaneRowWidth + k]);
          }
        },
        sums);
  }
  StoreSums(sums, NormalMatrix, NormalVector, NumTerms);
}

void BuildNormalEquations(const PointPowers& PowerTable, const PointArray& Fn,
                          TermMatrix& NormalMatrix, CoefArray& NormalVector, std::int16_t N,
                          std::int16_t NumTerms, VectorUnit unit) {
  CheckRange(N, NumTerms);
  if (KernelsFor(unit) == nullptr) {
    SumTable sums{};
    const CoefArray* powers = PowerTable.Data();
    const Real* f = Fn.Data();
    ScalarSums(
        N, NumTerms,
        [&](int i, Real* row) {
          const Real* p = powers[i].Data();
          for (int k = 0; k < NumTerms; ++k) row[k] = p[k];
          row[NumTerms] = f[i];
        },
        sums);
    StoreSums(sums, NormalMatrix, NormalVector, NumTerms);
    return;
  }
  alignas(64) double rows[kLanePoints * kLaneRowWidth];
  for (int i = 0; i < N; ++i) {
    double* row = rows + i * kLaneRowWidth;
    for (int k = 0; k < NumTerms; ++k) row[k] = PowerTable[i + 1][k + 1].ToDouble();
    row[NumTerms] = Fn[i + 1].ToDouble();
    for (int l = NumTerms + 1; l < kLaneRowWidth; ++l) row[l] = 0.0;
  }
  NormalEquationsOfRows(rows, NormalMatrix, NormalVector, N, NumTerms, unit);
}

}  // namespace kurvato
