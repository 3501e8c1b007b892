#include "core/real.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace kurvato {
namespace real_detail {

void ThrowOverflow() {
  throw RealOverflow();
}
void ThrowDivisionByZero() {
  throw RealUndefined("division by zero");
}

}  // namespace real_detail

namespace {

using real_detail::Finish;
using real_detail::kMaxValue;
using real_detail::kMinValue;
using real_detail::RoundTo40;

}  // namespace

Real Real::FromInt(long long n) {
  // Beyond 2^53 the conversion to double rounds already; the sign of what it
  // dropped decides a tie at 40 bits, as in every other operation.
  double d = static_cast<double>(n);
  int err = -1;  // n below 2^63, rounded up to 2^63
  if (d < 0x1p63) {
    auto back = static_cast<long long>(d);
    err = n > back ? 1 : (n < back ? -1 : 0);
  }
  return Real(Finish(RoundTo40(d, err)));
}

Real Real::FromDouble(double d) {
  if (std::isnan(d)) throw RealUndefined("not a number");
  return Real(Finish(RoundTo40(d, 0)));
}

Real Real::Exact(double d) {
  Real r = FromDouble(d);
  if (r.v_ != d) throw std::invalid_argument("not a Real value");
  return r;
}

Real Real::Max() {
  return Real(kMaxValue);
}
Real Real::MinPositive() {
  return Real(kMinValue);
}

void Real::ToBytes(std::uint8_t out[6]) const {
  std::memset(out, 0, 6);
  if (v_ == 0.0) return;
  int exp = 0;
  double m = std::frexp(std::fabs(v_), &exp);  // v = m * 2^exp, m in [0.5,1)
  // v = (1 + f/2^39) * 2^(e-129): e - 129 = exp - 1.
  out[0] = static_cast<std::uint8_t>(exp - 1 + 129);
  auto f = static_cast<std::uint64_t>(std::ldexp(m, 40)) & ((std::uint64_t{1} << 39) - 1);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<std::uint8_t>(f & 0xFF);
    f >>= 8;
  }
  if (v_ < 0) out[5] |= 0x80;
}

Real Real::FromBytes(const std::uint8_t in[6]) {
  if (in[0] == 0) return Real();
  std::uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = (f << 8) | (i == 5 ? (in[i] & 0x7F) : in[i]);
  double m = std::ldexp(static_cast<double>(f | (std::uint64_t{1} << 39)), -39);
  double v = std::ldexp(m, in[0] - 129);
  return Real((in[5] & 0x80) ? -v : v);
}

Real Abs(Real a) {
  return a.IsNegative() ? -a : a;
}

Real Sqrt(Real a) {
  double v = a.ToDouble();
  if (v < 0) throw RealUndefined("square root of a negative number");
  if (v == 0) return Real();
  double s = std::sqrt(v);
  // s^2 lies within a factor of 2 of v, so the sign of v - s^2 comes exactly.
  return Real(real_detail::RoundResult(s, [&] { return real_detail::ResidualSign(v, s, s); }));
}

Real Sqr(Real a) {
  return a * a;
}

long long Trunc(Real a) {
  double t = std::trunc(a.ToDouble());
  if (std::fabs(t) >= 9.2e18) throw RealOverflow();
  return static_cast<long long>(t);
}

bool HaveExtendedPrecision() {
  return LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;
}

}  // namespace kurvato
