// The rounding at the heart of every Real operation, inline because the fit
// spends its time in + and *. Only real.h includes this.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace kurvato {
namespace real_detail {

inline constexpr double kMaxValue = 0x1.fffffffffep126;  // (2 - 2^-39) * 2^126
inline constexpr double kMinValue = 0x1p-128;

[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowDivisionByZero();

// Rounds an exact result x to 40 significant bits, given s, the double nearest
// to x, and a way to find the sign of x - s (-1, 0, +1). Every halfway point
// between two 40-bit values is itself a double, so s lies on the same side of
// each such point as x unless s is the point: only then is the sign needed,
// which keeps the error term off the common path.
template <typename ErrorSign>
inline double RoundTo40(double s, ErrorSign errorSign) {
  // Of the double's 53 significant bits the low 13 go. Every Real lies far
  // inside the normal doubles, so a subnormal s is already below the range.
  constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
  constexpr std::uint64_t kKeptLsb = std::uint64_t{1} << 13;
  std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
  std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
  if (magnitude == 0 || magnitude >= 0x7FF0000000000000u) return s;  // zero, inf, nan
  if (magnitude < 0x0010000000000000u) return 0.0;
  std::uint64_t rest = bits & kDropped;
  bits &= ~kDropped;
  if (rest == kHalf) [[unlikely]] {
    int e = errorSign();
    int dir = s < 0 ? -e : e;  // the sign of the remainder on the magnitude
    bool up = dir > 0 || (dir == 0 && (bits & kKeptLsb) != 0);  // exact halfway: to even
    if (up) bits += kKeptLsb;
    return std::bit_cast<double>(bits);
  }
  // Without a branch: rounding up is a coin toss for most results, and the
  // mispredictions cost more than the rounding. A carry runs into the
  // exponent, as it should.
  bits += kKeptLsb * static_cast<std::uint64_t>(rest > kHalf);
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

inline int Sign(double d) {
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// The sign of the exact a + b - s for s = fl(a + b) (two-sum).
inline int SumError(double a, double b, double s) {
  double bb = s - a;
  double err = (a - (s - bb)) + (b - bb);
  return Sign(err);
}

}  // namespace real_detail

inline Real operator+(Real a, Real b) {
  double s = a.v_ + b.v_;
  return Real(real_detail::Finish(
      real_detail::RoundTo40(s, [&] { return real_detail::SumError(a.v_, b.v_, s); })));
}

inline Real operator-(Real a, Real b) {
  return a + (-b);
}

inline Real operator*(Real a, Real b) {
  double p = a.v_ * b.v_;
  // The product of two 40-bit values has at most 80 bits: fma gives the rest
  // exactly, unless the product is below the double range (then far below a
  // Real anyway). Finish turns an infinite product into the overflow.
  return Real(real_detail::Finish(
      real_detail::RoundTo40(p, [&] { return real_detail::Sign(std::fma(a.v_, b.v_, -p)); })));
}

inline Real operator/(Real a, Real b) {
  if (b.v_ == 0.0) real_detail::ThrowDivisionByZero();
  double q = a.v_ / b.v_;
  // a - q*b is exact in a double (fma); its sign against b's is the sign of a/b - q.
  return Real(real_detail::Finish(real_detail::RoundTo40(
      q, [&] { return real_detail::Sign(std::fma(-q, b.v_, a.v_)) * real_detail::Sign(b.v_); })));
}

}  // namespace kurvato
