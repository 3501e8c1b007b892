// The fit's lanes on AVX2 and FMA: four doubles to a vector. This file alone
// is compiled for that unit; it runs only where the CPU has it.
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "numerics/real_lanes.h"

namespace kurvato {
namespace {

struct Avx2 {
  static constexpr int kLanes = 4;
  using D = __m256d;
  using M = __m256i;

  static __m256i Bits(std::uint64_t b) { return _mm256_set1_epi64x(static_cast<long long>(b)); }

  static M None() { return _mm256_setzero_si256(); }
  static M Or(M a, M b) { return _mm256_or_si256(a, b); }
  static bool Any(M m) { return !_mm256_testz_si256(m, m); }

  static D Set(double x) { return _mm256_set1_pd(x); }
  static D LoadU(const double* p) { return _mm256_loadu_pd(p); }
  static void StoreU(double* p, D v) { _mm256_storeu_pd(p, v); }
  static D Mul(D a, D b) { return _mm256_mul_pd(a, b); }
  static D Add(D a, D b) { return _mm256_add_pd(a, b); }
  static D Sub(D a, D b) { return _mm256_sub_pd(a, b); }
  static D Div(D a, D b) { return _mm256_div_pd(a, b); }
  static D MulSubExact(D a, D b, D c) { return _mm256_fmsub_pd(a, b, c); }

  static M Halfway(__m256i bits) {
    return _mm256_cmpeq_epi64(_mm256_and_si256(bits, Bits(lanes::kDroppedBits)),
                              Bits(lanes::kHalfBit));
  }
  static __m256i HalfUp(__m256i bits) {
    return _mm256_andnot_si256(Bits(lanes::kDroppedBits),
                               _mm256_add_epi64(bits, Bits(lanes::kHalfBit)));
  }
  static __m256i Magnitude(__m256i bits) {
    return _mm256_andnot_si256(Bits(lanes::kSignBit), bits);
  }
  // +0 where the rounded magnitude lies below the smallest Real.
  static __m256i Flush(__m256i r) {
    return _mm256_and_si256(r, _mm256_cmpgt_epi64(Magnitude(r), Bits(lanes::kMinBits - 1)));
  }

  static D Round(D x, M& rare) {
    __m256i bits = _mm256_castpd_si256(x);
    __m256i r = HalfUp(bits);
    // The magnitude bits of a double order as its values; a NaN lies above
    // infinity, which lies above the largest Real.
    rare = _mm256_or_si256(Halfway(bits), _mm256_cmpgt_epi64(Magnitude(r), Bits(lanes::kMaxBits)));
    return _mm256_castsi256_pd(Flush(r));
  }

  // x - a == b and x - b == a both hold exactly when x is the exact a + b:
  // one of the two differences is itself exact (two-sum).
  static M ExactSum(D x, D a, D b) {
    return _mm256_castpd_si256(_mm256_and_pd(_mm256_cmp_pd(_mm256_sub_pd(x, a), b, _CMP_EQ_OQ),
                                             _mm256_cmp_pd(_mm256_sub_pd(x, b), a, _CMP_EQ_OQ)));
  }
  // Half a unit less one, plus the kept last bit: halfway goes to even.
  static __m256i HalfToEven(__m256i bits) {
    __m256i odd = _mm256_srli_epi64(_mm256_and_si256(bits, Bits(lanes::kKeptLsb)), 13);
    return _mm256_andnot_si256(
        Bits(lanes::kDroppedBits),
        _mm256_add_epi64(bits, _mm256_add_epi64(Bits(lanes::kHalfBit - 1), odd)));
  }

  static D RoundSum(D x, D a, D b, M& rare) {
    __m256i bits = _mm256_castpd_si256(x);
    __m256i r = HalfToEven(bits);
    rare = _mm256_or_si256(_mm256_andnot_si256(ExactSum(x, a, b), Halfway(bits)),
                           _mm256_cmpgt_epi64(Magnitude(r), Bits(lanes::kMaxBits)));
    return _mm256_castsi256_pd(Flush(r));
  }

  template <bool kFlush>
  static D RoundProductUnbounded(D x, M& tie) {
    __m256i bits = _mm256_castpd_si256(x);
    tie = Halfway(bits);
    if constexpr (kFlush) return _mm256_castsi256_pd(Flush(HalfUp(bits)));
    return _mm256_castsi256_pd(HalfUp(bits));
  }

  template <bool kFlush>
  static D RoundSumUnbounded(D x, D a, D b, M& rare) {
    __m256i bits = _mm256_castpd_si256(x);
    rare = _mm256_andnot_si256(ExactSum(x, a, b), Halfway(bits));
    if constexpr (kFlush) return _mm256_castsi256_pd(Flush(HalfToEven(bits)));
    return _mm256_castsi256_pd(HalfToEven(bits));
  }

  static D RoundExact(D x, D e) {
    const __m256d zero = _mm256_setzero_pd();
    __m256i bits = _mm256_castpd_si256(x);
    __m256i beyond = _mm256_castpd_si256(_mm256_cmp_pd(_mm256_mul_pd(e, x), zero, _CMP_GT_OQ));
    __m256i exact = _mm256_castpd_si256(_mm256_cmp_pd(e, zero, _CMP_EQ_OQ));
    __m256i odd =
        _mm256_cmpeq_epi64(_mm256_and_si256(bits, Bits(lanes::kKeptLsb)), Bits(lanes::kKeptLsb));
    __m256i up = _mm256_or_si256(beyond, _mm256_and_si256(exact, odd));
    __m256i down = _mm256_andnot_si256(up, Halfway(bits));
    __m256i r = _mm256_sub_epi64(HalfUp(bits), _mm256_and_si256(down, Bits(lanes::kKeptLsb)));
    return _mm256_castsi256_pd(Flush(r));
  }

  // Four vectors turned over: lane j of vector q goes to lane q of vector j.
  static void Transpose(D (&v)[kLanes]) {
    D t0 = _mm256_unpacklo_pd(v[0], v[1]);
    D t1 = _mm256_unpackhi_pd(v[0], v[1]);
    D t2 = _mm256_unpacklo_pd(v[2], v[3]);
    D t3 = _mm256_unpackhi_pd(v[2], v[3]);
    v[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    v[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    v[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    v[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
  }

  static M Beyond(D x, double bound) {
    return _mm256_cmpgt_epi64(Magnitude(_mm256_castpd_si256(x)),
                              _mm256_castpd_si256(_mm256_set1_pd(bound)));
  }
  static M Tiny(D x, double bound) {
    __m256i magnitude = Magnitude(_mm256_castpd_si256(x));
    return _mm256_andnot_si256(
        _mm256_cmpeq_epi64(magnitude, _mm256_setzero_si256()),
        _mm256_cmpgt_epi64(_mm256_castpd_si256(_mm256_set1_pd(bound)), magnitude));
  }
};

}  // namespace

const LaneKernels& Avx2Kernels() {
  return lanes::KernelTable<Avx2>();
}

}  // namespace kurvato

#endif
