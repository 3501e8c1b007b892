// The rounding at the heart of every Real operation, inline because the fit
// spends its time in + and *. Only real.h includes this.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kurvato {
namespace real_detail {

inline constexpr double kMaxValue = 0x1.fffffffffep126;  // (2 - 2^-39) * 2^126
inline constexpr double kMinValue = 0x1p-128;

// Of a double's 53 significant bits a Real keeps 40; the low 13 go.
inline constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 13) - 1;
inline constexpr std::uint64_t kHalfBit = std::uint64_t{1} << 12;
inline constexpr std::uint64_t kKeptLsb = std::uint64_t{1} << 13;
inline constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kMaxBits = std::bit_cast<std::uint64_t>(kMaxValue);
inline constexpr std::uint64_t kMinBits = std::bit_cast<std::uint64_t>(kMinValue);

[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowDivisionByZero();

// Rounds an exact result x to 40 significant bits, given s, the double nearest
// to x, and a way to find the sign of x - s (-1, 0, +1). Every halfway point
// between two 40-bit values is itself a double, so s lies on the same side of
// each such point as x unless s is the point: only then is the sign needed,
// which keeps the error term off the common path.
template <typename ErrorSign>
inline double RoundTo40(double s, ErrorSign errorSign) {
  // Every Real lies far inside the normal doubles, so a subnormal s is
  // already below the range.
  std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
  std::uint64_t magnitude = bits & ~kSignBit;
  if (magnitude == 0 || magnitude >= 0x7FF0000000000000u) return s;  // zero, inf, nan
  if (magnitude < 0x0010000000000000u) return 0.0;
  std::uint64_t rest = bits & kDroppedBits;
  bits &= ~kDroppedBits;
  if (rest == kHalfBit) [[unlikely]] {
    int e = errorSign();
    int dir = s < 0 ? -e : e;  // the sign of the remainder on the magnitude
    bool up = dir > 0 || (dir == 0 && (bits & kKeptLsb) != 0);  // exact halfway: to even
    if (up) bits += kKeptLsb;
    return std::bit_cast<double>(bits);
  }
  // Without a branch: rounding up is a coin toss for most results, and the
  // mispredictions cost more than the rounding. A carry runs into the
  // exponent, as it should.
  bits += kKeptLsb * static_cast<std::uint64_t>(rest > kHalfBit);
  return std::bit_cast<double>(bits);
}

inline double RoundTo40(double s, int e) {
  return RoundTo40(s, [e] { return e; });
}

inline double Finish(double r) {
  double a = std::fabs(r);
  if (a > kMaxValue || !(a == a)) ThrowOverflow();
  if (a < kMinValue) return 0.0;
  return r;
}

// Finish(RoundTo40(s, errorSign)) with one test for everything unusual: a
// result that is not a halfway case and rounds into the range of Real needs
// one addition and one mask. Zero, the halfway cases and results beyond
// either end of the range take the full path.
template <typename ErrorSign>
inline double RoundResult(double s, ErrorSign errorSign) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
  // Not halfway: adding half a unit carries exactly when the rest is more.
  std::uint64_t rounded = (bits + kHalfBit) & ~kDroppedBits;
  if ((bits & kDroppedBits) != kHalfBit && (rounded & ~kSignBit) - kMinBits <= kMaxBits - kMinBits)
      [[likely]] {
#if defined(__SSE2__)
    // The same two steps again where the value already is: a chain of
    // operations (a sum over points, a power after a power) then waits for
    // two vector instructions per step instead of moves to the integer
    // registers and back; the test above reads a copy, off the chain.
    __m128i v = _mm_castpd_si128(_mm_set_sd(s));
    v = _mm_and_si128(_mm_add_epi64(v, _mm_set1_epi64x(static_cast<long long>(kHalfBit))),
                      _mm_set1_epi64x(static_cast<long long>(~kDroppedBits)));
    return _mm_cvtsd_f64(_mm_castsi128_pd(v));
#else
    return std::bit_cast<double>(rounded);
#endif
  }
  return Finish(RoundTo40(s, errorSign));
}

inline int Sign(double d) {
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// The sign of the exact a + b - s for s = fl(a + b) (two-sum).
inline int SumError(double a, double b, double s) {
  double bb = s - a;
  double err = (a - (s - bb)) + (b - bb);
  return Sign(err);
}

// Splits x into hi + lo, each of at most 26 significant bits (Veltkamp), so
// that the product of two halves is exact. |x| stays far below 2^996 here.
inline void Split(double x, double& hi, double& lo) {
  constexpr double kSplitter = 0x1p27 + 1;
  double c = kSplitter * x;
  hi = c - (c - x);
  lo = x - hi;
}

// The exact a * b - p for p = fl(a * b) (Dekker's product), inline in plain
// double arithmetic: no libm call on the halfway path. Exact as long as no
// partial product underflows, and the operands here (Reals, their quotients
// and square roots) stay above 2^-260 in magnitude.
inline double ProductError(double a, double b, double p) {
  double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// The sign of the exact c - a * b, for a * b within a factor of 2 of c (a
// quotient or a square root checked against its operand): c - fl(a * b) is
// then exact, and so is the sign of what remains.
inline int ResidualSign(double c, double a, double b) {
  double p = a * b;
  return Sign((c - p) - ProductError(a, b, p));
}

}  // namespace real_detail

inline Real operator+(Real a, Real b) {
  double s = a.v_ + b.v_;
  return Real(real_detail::RoundResult(s, [&] { return real_detail::SumError(a.v_, b.v_, s); }));
}

// a + (-b) without forming -b: a double subtraction is that addition, and a
// Real is never -0, so even a zero b gives the same sum.
inline Real operator-(Real a, Real b) {
  double s = a.v_ - b.v_;
  return Real(real_detail::RoundResult(s, [&] { return real_detail::SumError(a.v_, -b.v_, s); }));
}

inline Real operator*(Real a, Real b) {
  double p = a.v_ * b.v_;
  // The product of two 40-bit values has at most 80 bits, so the error term
  // is exact unless the product is below the double range (then far below a
  // Real anyway). Finish turns an infinite product into the overflow.
  return Real(real_detail::RoundResult(
      p, [&] { return real_detail::Sign(real_detail::ProductError(a.v_, b.v_, p)); }));
}

// Inline: kurvato87's sum of squared residuals rounds one extended sum per
// point, a chain that waited on the call.
inline Real Real::FromExtendedBeyond(Extended e, int beyond) {
  if (e != e) throw RealUndefined("not a number");
  // Beyond the doubles, s is infinite or the largest double: both overflow.
  double s = static_cast<double>(e);  // nearest double
  return Real(real_detail::RoundResult(s, [&] {
    auto back = static_cast<Extended>(s);
    // A remainder below e's last bit only matters when e itself is a double.
    if (e == back) return e < 0 ? -beyond : beyond;
    return e > back ? 1 : -1;
  }));
}

inline Real Real::FromExtended(Extended e) {
  return FromExtendedBeyond(e, 0);
}

inline Real operator/(Real a, Real b) {
  if (b.v_ == 0.0) real_detail::ThrowDivisionByZero();
  double q = a.v_ / b.v_;
  // The sign of a - q*b against b's is the sign of a/b - q.
  return Real(real_detail::RoundResult(
      q, [&] { return real_detail::ResidualSign(a.v_, q, b.v_) * real_detail::Sign(b.v_); }));
}

}  // namespace kurvato
