#include "numerics/normal_equations.h"

#include <bit>
#include <stdexcept>

#if defined(__x86_64__) || defined(__i386__)
#define KURVATO_NORMAL_AVX2 1
#include <immintrin.h>
#endif

namespace kurvato {
namespace {

// One point's row as the fast ways read it: the powers, then Fn, then zeros
// for the last vector of a row to read.
constexpr int kRowWidth = kMaxTerms + 5;

// The sums as the fast ways leave them: Sums[k][l] for 0 <= k < NumTerms and
// k <= l <= NumTerms, with l = NumTerms the right-hand side.
template <typename T>
using SumTable = T[kMaxTerms][kRowWidth];

void CheckRange(int n, int numTerms) {
  if (n < 0 || n > kMaxPoints || numTerms < 0 || numTerms > kMaxTerms) {
    throw std::out_of_range("normal equations: point or term count out of range");
  }
}

void ReferenceSums(const PointPowers& PowerTable, const PointArray& Fn, TermMatrix& NormalMatrix,
                   CoefArray& NormalVector, int N, int NumTerms) {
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

void StoreSums(const SumTable<Real>& sums, TermMatrix& NormalMatrix, CoefArray& NormalVector,
               int numTerms) {
  for (int k = 0; k < numTerms; ++k) {
    for (int l = k; l < numTerms; ++l) {
      NormalMatrix[k + 1][l + 1] = sums[k][l];
      NormalMatrix[l + 1][k + 1] = sums[k][l];
    }
    NormalVector[k + 1] = sums[k][numTerms];
  }
}

// Every sum in one pass over the points: the chains are independent, so the
// processor overlaps them, and each still adds its products in increasing i.
void ScalarSums(const PointPowers& PowerTable, const PointArray& Fn, int n, int numTerms,
                SumTable<Real>& sums) {
  const CoefArray* powers = PowerTable.Data();
  const Real* f = Fn.Data();
  for (int i = 0; i < n; ++i) {
    Real row[kMaxTerms + 1];
    const Real* p = powers[i].Data();
    for (int k = 0; k < numTerms; ++k) row[k] = p[k];
    row[numTerms] = f[i];
    for (int k = 0; k < numTerms; ++k) {
      Real a = row[k];
      Real* s = sums[k];
      for (int l = k; l <= numTerms; ++l) s[l] = s[l] + a * row[l];
    }
  }
}

#if KURVATO_NORMAL_AVX2

// Four neighbouring sums of one row of the table: k times columns l..l+3.
struct SumVector {
  int k, l;
};
constexpr int kMaxVectors = 40;  // 39 for 15 terms, and one to make them even

// Below this bound no product or partial sum of 300 products can leave the
// range of Real (2^116 * 300 * (1 + 2^-40)^300 < 2^125), so the vector lanes
// need no overflow test.
constexpr double kVectorBound = 0x1p58;

// When no nonzero value of a point lies below this, none of its products lies
// below 2^-88, and no sum with one can fall below 2^-128 but at 0 (both terms
// are then multiples of 2^-128): that point's lanes need no flush to 0.
constexpr double kNoFlushBound = 0x1p-44;

// Rounds four doubles to 40 bits, a halfway case up in magnitude.
__attribute__((target("avx2,fma"))) inline __m256i RoundHalfUp(__m256i bits) {
  const __m256i dropped = _mm256_set1_epi64x(static_cast<long long>(real_detail::kDroppedBits));
  const __m256i half = _mm256_set1_epi64x(static_cast<long long>(real_detail::kHalfBit));
  return _mm256_andnot_si256(dropped, _mm256_add_epi64(bits, half));
}

// Which of four doubles are halfway between two 40-bit values.
__attribute__((target("avx2,fma"))) inline __m256i Halfway(__m256i bits) {
  const __m256i dropped = _mm256_set1_epi64x(static_cast<long long>(real_detail::kDroppedBits));
  const __m256i half = _mm256_set1_epi64x(static_cast<long long>(real_detail::kHalfBit));
  return _mm256_cmpeq_epi64(_mm256_and_si256(bits, dropped), half);
}

// Like the scalar rounding, a result below 2^-128 becomes +0.
__attribute__((target("avx2,fma"))) inline __m256d FlushBelowRange(__m256i r) {
  const __m256d magnitude =
      _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(~real_detail::kSignBit)));
  const __m256d minValue = _mm256_set1_pd(real_detail::kMinValue);
  __m256d x = _mm256_castsi256_pd(r);
  return _mm256_and_pd(x, _mm256_cmp_pd(_mm256_and_pd(x, magnitude), minValue, _CMP_GE_OQ));
}

// The Real rounding of four exact results, given x, their nearest doubles,
// when none is a halfway case (tie says which are; those lanes are then
// wrong). Without kFlush the caller knows that no result lies below the range.
template <bool kFlush>
__attribute__((target("avx2,fma"))) inline __m256d RoundLanes(__m256d x, __m256i& tie) {
  __m256i bits = _mm256_castpd_si256(x);
  tie = Halfway(bits);
  if constexpr (kFlush) return FlushBelowRange(RoundHalfUp(bits));
  return _mm256_castsi256_pd(RoundHalfUp(bits));
}

// The same rounding for every lane, halfway cases included, given e, the exact
// error of x (the exact result minus x): a halfway x goes up in magnitude when
// the exact result lies beyond it, down when short of it, to even when exact.
__attribute__((target("avx2,fma"))) inline __m256d RoundLanesExact(__m256d x, __m256d e) {
  const __m256i keptLsb = _mm256_set1_epi64x(static_cast<long long>(real_detail::kKeptLsb));
  const __m256d zero = _mm256_setzero_pd();
  __m256i bits = _mm256_castpd_si256(x);
  __m256i beyond = _mm256_castpd_si256(_mm256_cmp_pd(_mm256_mul_pd(e, x), zero, _CMP_GT_OQ));
  __m256i exact = _mm256_castpd_si256(_mm256_cmp_pd(e, zero, _CMP_EQ_OQ));
  __m256i odd = _mm256_cmpeq_epi64(_mm256_and_si256(bits, keptLsb), keptLsb);
  __m256i up = _mm256_or_si256(beyond, _mm256_and_si256(exact, odd));
  __m256i down = _mm256_andnot_si256(up, Halfway(bits));
  return FlushBelowRange(_mm256_sub_epi64(RoundHalfUp(bits), _mm256_and_si256(down, keptLsb)));
}

// The Real rounding of four sums x = a + b, halfway cases included where the
// double sum is exact (then halfway goes to even). Sums of terms of nearby
// magnitude are exact and often halfway; an inexact halfway sum is as rare as
// a halfway product, and rare says which lanes are one (those are wrong).
template <bool kFlush>
__attribute__((target("avx2,fma"))) inline __m256d RoundSumLanes(__m256d x, __m256d a, __m256d b,
                                                                 __m256i& rare) {
  const __m256i keptLsb = _mm256_set1_epi64x(static_cast<long long>(real_detail::kKeptLsb));
  const __m256i halfLess = _mm256_set1_epi64x(static_cast<long long>(real_detail::kHalfBit - 1));
  const __m256i dropped = _mm256_set1_epi64x(static_cast<long long>(real_detail::kDroppedBits));
  __m256i bits = _mm256_castpd_si256(x);
  // x - a == b and x - b == a both hold exactly when x is the exact sum: one
  // of the two differences is itself exact (two-sum).
  __m256d exact = _mm256_and_pd(_mm256_cmp_pd(_mm256_sub_pd(x, a), b, _CMP_EQ_OQ),
                                _mm256_cmp_pd(_mm256_sub_pd(x, b), a, _CMP_EQ_OQ));
  rare = _mm256_andnot_si256(_mm256_castpd_si256(exact), Halfway(bits));
  // Half a unit less one, plus the kept last bit: to even.
  __m256i odd = _mm256_srli_epi64(_mm256_and_si256(bits, keptLsb), 13);
  __m256i r = _mm256_andnot_si256(dropped, _mm256_add_epi64(bits, _mm256_add_epi64(halfLess, odd)));
  if constexpr (kFlush) return FlushBelowRange(r);
  return _mm256_castsi256_pd(r);
}

// sum + a * b for four lanes, each lane one Real product and one Real sum.
__attribute__((target("avx2,fma"))) inline __m256d MultiplyAddExact(__m256d sum, __m256d a,
                                                                    __m256d b) {
  __m256d p = _mm256_mul_pd(a, b);
  __m256d product = RoundLanesExact(p, _mm256_fmsub_pd(a, b, p));
  __m256d s = _mm256_add_pd(sum, product);
  __m256d bb = _mm256_sub_pd(s, sum);
  __m256d e = _mm256_add_pd(_mm256_sub_pd(sum, _mm256_sub_pd(s, bb)), _mm256_sub_pd(product, bb));
  return RoundLanesExact(s, e);
}

// Two vectors' step again, every lane with its error terms: for a halfway
// case, about one lane in a few thousand on measured data but frequent on
// whole numbers. Out of line, so that the common step keeps its registers.
__attribute__((target("avx2,fma"), noinline)) void AddPairExact(const double* row,
                                                                const SumVector* pair,
                                                                double* acc) {
  for (int j = 0; j < 2; ++j) {
    __m256d a = _mm256_broadcast_sd(row + pair[j].k);
    __m256d b = _mm256_loadu_pd(row + pair[j].l);
    _mm256_store_pd(acc + 4 * j, MultiplyAddExact(_mm256_load_pd(acc + 4 * j), a, b));
  }
}

// One point's products added to every sum, two vectors a step with one test
// for a halfway case in either.
template <bool kFlush>
__attribute__((target("avx2,fma"))) void AddPoint(const double* row, const SumVector* vectors,
                                                  int numVectors, double* acc) {
  for (int v = 0; v < numVectors; v += 2) {
    __m256d sum0 = _mm256_load_pd(acc + 4 * v);
    __m256d sum1 = _mm256_load_pd(acc + 4 * v + 4);
    __m256i tie0, tie1, tie2, tie3;
    __m256d p0 = RoundLanes<kFlush>(
        _mm256_mul_pd(_mm256_broadcast_sd(row + vectors[v].k), _mm256_loadu_pd(row + vectors[v].l)),
        tie0);
    __m256d p1 = RoundLanes<kFlush>(_mm256_mul_pd(_mm256_broadcast_sd(row + vectors[v + 1].k),
                                                  _mm256_loadu_pd(row + vectors[v + 1].l)),
                                    tie2);
    __m256d s0 = RoundSumLanes<kFlush>(_mm256_add_pd(sum0, p0), sum0, p0, tie1);
    __m256d s1 = RoundSumLanes<kFlush>(_mm256_add_pd(sum1, p1), sum1, p1, tie3);
    __m256i tie = _mm256_or_si256(_mm256_or_si256(tie0, tie1), _mm256_or_si256(tie2, tie3));
    if (_mm256_testz_si256(tie, tie)) [[likely]] {
      _mm256_store_pd(acc + 4 * v, s0);
      _mm256_store_pd(acc + 4 * v + 4, s1);
    } else {
      AddPairExact(row, vectors + v, acc + 4 * v);
    }
  }
}

// False when some value lies beyond kVectorBound (the sums are then not
// formed; the scalar way forms them).
__attribute__((target("avx2,fma"))) bool Avx2Sums(const PointPowers& PowerTable,
                                                  const PointArray& Fn, int n, int numTerms,
                                                  SumTable<Real>& sums) {
  SumVector vectors[kMaxVectors];
  int numVectors = 0;
  for (int k = 0; k < numTerms; ++k) {
    for (int l = k; l <= numTerms; l += 4) vectors[numVectors++] = {k, l};
  }
  // An even count: the last may read only the zero columns.
  if (numVectors % 2 != 0) vectors[numVectors++] = {0, kMaxTerms + 1};
  alignas(32) double acc[kMaxVectors * 4] = {};
  alignas(32) double row[kRowWidth] = {};  // the columns past Fn stay 0

  const __m256i sign = _mm256_set1_epi64x(static_cast<long long>(real_detail::kSignBit));
  const __m256i bound =
      _mm256_set1_epi64x(static_cast<long long>(std::bit_cast<std::uint64_t>(kVectorBound)));
  const __m256i small =
      _mm256_set1_epi64x(static_cast<long long>(std::bit_cast<std::uint64_t>(kNoFlushBound)));
  const __m256i zero = _mm256_setzero_si256();
  __m256i beyond = zero;

  const CoefArray* powers = PowerTable.Data();
  const Real* f = Fn.Data();
  for (int i = 0; i < n; ++i) {
    const Real* p = powers[i].Data();
    for (int k = 0; k < numTerms; ++k) row[k] = p[k].ToDouble();
    row[numTerms] = f[i].ToDouble();
    __m256i tiny = zero;
    for (int j = 0; j < kMaxTerms + 1; j += 4) {
      __m256i magnitude = _mm256_andnot_si256(sign, _mm256_castpd_si256(_mm256_load_pd(row + j)));
      beyond = _mm256_or_si256(beyond, _mm256_cmpgt_epi64(magnitude, bound));
      tiny = _mm256_or_si256(tiny, _mm256_andnot_si256(_mm256_cmpeq_epi64(magnitude, zero),
                                                       _mm256_cmpgt_epi64(small, magnitude)));
    }
    if (_mm256_testz_si256(tiny, tiny)) {
      AddPoint<false>(row, vectors, numVectors, acc);
    } else {
      AddPoint<true>(row, vectors, numVectors, acc);
    }
  }
  if (!_mm256_testz_si256(beyond, beyond)) return false;

  for (int v = 0; v < numVectors; ++v) {
    for (int q = 0; q < 4; ++q) {
      int l = vectors[v].l + q;
      if (l <= numTerms) sums[vectors[v].k][l] = Real::FromDouble(acc[4 * v + q]);
    }
  }
  return true;
}

bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return have;
}

#endif  // KURVATO_NORMAL_AVX2

NormalKernel FastestKernel() {
#if KURVATO_NORMAL_AVX2
  if (HaveAvx2()) return NormalKernel::kAvx2;
#endif
  return NormalKernel::kScalar;
}

}  // namespace

std::vector<NormalKernel> AvailableNormalKernels() {
  std::vector<NormalKernel> kernels{NormalKernel::kReference, NormalKernel::kScalar};
  if (FastestKernel() == NormalKernel::kAvx2) kernels.push_back(NormalKernel::kAvx2);
  return kernels;
}

const char* NormalKernelName(NormalKernel kernel) {
  switch (kernel) {
    case NormalKernel::kReference:
      return "reference";
    case NormalKernel::kScalar:
      return "scalar";
    case NormalKernel::kAvx2:
      return "avx2";
  }
  return "?";
}

void BuildNormalEquationsWith(NormalKernel kernel, const PointPowers& PowerTable,
                              const PointArray& Fn, TermMatrix& NormalMatrix,
                              CoefArray& NormalVector, std::int16_t N, std::int16_t NumTerms) {
  CheckRange(N, NumTerms);
  if (kernel == NormalKernel::kReference) {
    ReferenceSums(PowerTable, Fn, NormalMatrix, NormalVector, N, NumTerms);
    return;
  }
  SumTable<Real> sums{};
  bool done = false;
#if KURVATO_NORMAL_AVX2
  if (kernel == NormalKernel::kAvx2) {
    if (!HaveAvx2()) throw std::invalid_argument("normal equations: no AVX2 on this CPU");
    done = Avx2Sums(PowerTable, Fn, N, NumTerms, sums);
  }
#endif
  if (!done) ScalarSums(PowerTable, Fn, N, NumTerms, sums);
  StoreSums(sums, NormalMatrix, NormalVector, NumTerms);
}

void BuildNormalEquations(const PointPowers& PowerTable, const PointArray& Fn,
                          TermMatrix& NormalMatrix, CoefArray& NormalVector, std::int16_t N,
                          std::int16_t NumTerms) {
  BuildNormalEquationsWith(FastestKernel(), PowerTable, Fn, NormalMatrix, NormalVector, N,
                           NumTerms);
}

}  // namespace kurvato
