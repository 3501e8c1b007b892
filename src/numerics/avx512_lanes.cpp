// The fit's lanes on AVX-512F: eight doubles to a vector, masks in their own
// registers. This file alone is compiled for that unit; it runs only where the
// CPU has it.
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "numerics/real_lanes.h"

namespace kurvato {
namespace {

struct Avx512 {
  static constexpr int kLanes = 8;
  using D = __m512d;
  using M = __mmask8;

  static __m512i Bits(std::uint64_t b) { return _mm512_set1_epi64(static_cast<long long>(b)); }

  static M None() { return 0; }
  static M Or(M a, M b) { return static_cast<M>(a | b); }
  static bool Any(M m) { return m != 0; }

  static D Set(double x) { return _mm512_set1_pd(x); }
  static D LoadU(const double* p) { return _mm512_loadu_pd(p); }
  static void StoreU(double* p, D v) { _mm512_storeu_pd(p, v); }
  static D Mul(D a, D b) { return _mm512_mul_pd(a, b); }
  static D Add(D a, D b) { return _mm512_add_pd(a, b); }
  static D Sub(D a, D b) { return _mm512_sub_pd(a, b); }
  static D Div(D a, D b) { return _mm512_div_pd(a, b); }
  static D MulSubExact(D a, D b, D c) { return _mm512_fmsub_pd(a, b, c); }

  static M Halfway(__m512i bits) {
    return _mm512_cmpeq_epi64_mask(_mm512_and_si512(bits, Bits(lanes::kDroppedBits)),
                                   Bits(lanes::kHalfBit));
  }
  static __m512i HalfUp(__m512i bits) {
    return _mm512_and_si512(_mm512_add_epi64(bits, Bits(lanes::kHalfBit)),
                            Bits(~lanes::kDroppedBits));
  }
  // (No andnot: gcc 12 warns of the undefined vector inside it.)
  static __m512i Magnitude(__m512i bits) { return _mm512_and_si512(bits, Bits(~lanes::kSignBit)); }
  // +0 where the rounded magnitude lies below the smallest Real.
  static __m512i Flush(__m512i r) {
    return _mm512_maskz_mov_epi64(_mm512_cmpgt_epi64_mask(Magnitude(r), Bits(lanes::kMinBits - 1)),
                                  r);
  }

  static D Round(D x, M& rare) {
    __m512i bits = _mm512_castpd_si512(x);
    __m512i r = HalfUp(bits);
    // The magnitude bits of a double order as its values; a NaN lies above
    // infinity, which lies above the largest Real.
    rare = static_cast<M>(Halfway(bits) |
                          _mm512_cmpgt_epi64_mask(Magnitude(r), Bits(lanes::kMaxBits)));
    return _mm512_castsi512_pd(Flush(r));
  }

  // x - a == b and x - b == a both hold exactly when x is the exact a + b:
  // one of the two differences is itself exact (two-sum).
  static M ExactSum(D x, D a, D b) {
    return static_cast<M>(_mm512_cmp_pd_mask(_mm512_sub_pd(x, a), b, _CMP_EQ_OQ) &
                          _mm512_cmp_pd_mask(_mm512_sub_pd(x, b), a, _CMP_EQ_OQ));
  }
  // Half a unit less one, plus the kept last bit: halfway goes to even.
  static __m512i HalfToEven(__m512i bits) {
    __m512i r = _mm512_add_epi64(bits, Bits(lanes::kHalfBit - 1));
    r = _mm512_mask_add_epi64(r, _mm512_test_epi64_mask(bits, Bits(lanes::kKeptLsb)), r, Bits(1));
    return _mm512_and_si512(r, Bits(~lanes::kDroppedBits));
  }

  static D RoundSum(D x, D a, D b, M& rare) {
    __m512i bits = _mm512_castpd_si512(x);
    __m512i r = HalfToEven(bits);
    rare = static_cast<M>((Halfway(bits) & ~ExactSum(x, a, b)) |
                          _mm512_cmpgt_epi64_mask(Magnitude(r), Bits(lanes::kMaxBits)));
    return _mm512_castsi512_pd(Flush(r));
  }

  template <bool kFlush>
  static D RoundProductUnbounded(D x, M& tie) {
    __m512i bits = _mm512_castpd_si512(x);
    tie = Halfway(bits);
    if constexpr (kFlush) return _mm512_castsi512_pd(Flush(HalfUp(bits)));
    return _mm512_castsi512_pd(HalfUp(bits));
  }

  template <bool kFlush>
  static D RoundSumUnbounded(D x, D a, D b, M& rare) {
    __m512i bits = _mm512_castpd_si512(x);
    rare = static_cast<M>(Halfway(bits) & ~ExactSum(x, a, b));
    if constexpr (kFlush) return _mm512_castsi512_pd(Flush(HalfToEven(bits)));
    return _mm512_castsi512_pd(HalfToEven(bits));
  }

  static D RoundExact(D x, D e) {
    const __m512d zero = _mm512_setzero_pd();
    __m512i bits = _mm512_castpd_si512(x);
    M beyond = _mm512_cmp_pd_mask(_mm512_mul_pd(e, x), zero, _CMP_GT_OQ);
    M exact = _mm512_cmp_pd_mask(e, zero, _CMP_EQ_OQ);
    M odd = _mm512_test_epi64_mask(bits, Bits(lanes::kKeptLsb));
    M up = static_cast<M>(beyond | (exact & odd));
    M down = static_cast<M>(Halfway(bits) & ~up);
    __m512i r = HalfUp(bits);
    r = _mm512_mask_sub_epi64(r, down, r, Bits(lanes::kKeptLsb));
    return _mm512_castsi512_pd(Flush(r));
  }

  static M Beyond(D x, double bound) {
    return _mm512_cmpgt_epi64_mask(Magnitude(_mm512_castpd_si512(x)),
                                   _mm512_castpd_si512(_mm512_set1_pd(bound)));
  }
  static M Tiny(D x, double bound) {
    __m512i magnitude = Magnitude(_mm512_castpd_si512(x));
    return static_cast<M>(
        _mm512_test_epi64_mask(magnitude, magnitude) &
        _mm512_cmpgt_epi64_mask(_mm512_castpd_si512(_mm512_set1_pd(bound)), magnitude));
  }
};

}  // namespace

const LaneKernels& Avx512Kernels() {
  return lanes::KernelTable<Avx512>();
}

}  // namespace kurvato

#endif
