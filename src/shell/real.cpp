#include "shell/real.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace kurvato {
namespace {

constexpr double kMaxValue = 0x1.fffffffffep126;  // (2 - 2^-39) * 2^126
constexpr double kMinValue = 0x1p-128;

// Rounds s + e to 40 significant bits, where s is the double nearest to an
// exact result x and e the sign of x - s (-1, 0, +1). Because every halfway
// point between two 40-bit values is itself a double, s lies on the same side
// of each such point as x unless s is the point; then e decides.
double RoundTo40(double s, int e) {
  if (s == 0.0 || !std::isfinite(s)) return s;
  int exp = 0;
  double m = std::frexp(std::fabs(s), &exp);  // m in [0.5, 1)
  // scaled holds the 40 kept bits in its integer part, the rest in its fraction.
  double scaled = std::ldexp(m, 40);
  double kept = std::floor(scaled);
  double rest = scaled - kept;  // exact
  int dir = s < 0 ? -e : e;     // the sign of the remainder on the magnitude
  bool up;
  if (rest > 0.5) {
    up = true;
  } else if (rest < 0.5) {
    up = false;
  } else if (dir != 0) {
    up = dir > 0;
  } else {
    up = std::fmod(kept, 2.0) != 0.0;  // an exact halfway result goes to even
  }
  double r = std::ldexp(kept + (up ? 1.0 : 0.0), exp - 40);
  return s < 0 ? -r : r;
}

double Finish(double r) {
  double a = std::fabs(r);
  if (a > kMaxValue || !std::isfinite(r)) throw RealOverflow();
  if (a < kMinValue) return 0.0;
  return r;
}

int Sign(double d) {
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// The sign of the exact a + b - s for s = fl(a + b) (two-sum).
int SumError(double a, double b, double s) {
  double bb = s - a;
  double err = (a - (s - bb)) + (b - bb);
  return Sign(err);
}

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

Real Real::FromExtended(Extended e) {
  return FromExtendedBeyond(e, 0);
}

Real Real::FromExtendedBeyond(Extended e, int beyond) {
  if (std::isnan(e)) throw RealUndefined("not a number");
  if (std::isinf(e)) throw RealOverflow();
  if (std::fabs(e) > static_cast<Extended>(DBL_MAX)) throw RealOverflow();
  double s = static_cast<double>(e);  // nearest double
  int err = e > static_cast<Extended>(s) ? 1 : (e < static_cast<Extended>(s) ? -1 : 0);
  // A remainder below e's last bit only matters when e itself is a double.
  if (err == 0) err = e < 0 ? -beyond : beyond;
  return Real(Finish(RoundTo40(s, err)));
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

Real operator+(Real a, Real b) {
  double s = a.v_ + b.v_;
  return Real(Finish(RoundTo40(s, SumError(a.v_, b.v_, s))));
}

Real operator-(Real a, Real b) {
  return a + (-b);
}

Real operator*(Real a, Real b) {
  double p = a.v_ * b.v_;
  if (!std::isfinite(p)) throw RealOverflow();
  // The product of two 40-bit values has at most 80 bits: fma gives the rest exactly,
  // unless the product is below the double range (then far below a Real anyway).
  double err = std::fma(a.v_, b.v_, -p);
  return Real(Finish(RoundTo40(p, Sign(err))));
}

Real operator/(Real a, Real b) {
  if (b.v_ == 0.0) throw RealUndefined("division by zero");
  double q = a.v_ / b.v_;
  if (!std::isfinite(q)) throw RealOverflow();
  // a - q*b is exact in a double (fma); its sign against b's is the sign of a/b - q.
  double r = std::fma(-q, b.v_, a.v_);
  int e = Sign(r) * Sign(b.v_);
  return Real(Finish(RoundTo40(q, e)));
}

Real Abs(Real a) {
  return a.IsNegative() ? -a : a;
}

Real Sqrt(Real a) {
  double v = a.ToDouble();
  if (v < 0) throw RealUndefined("square root of a negative number");
  if (v == 0) return Real();
  double s = std::sqrt(v);
  double r = std::fma(-s, s, v);  // exact: v - s^2
  return Real::Exact(Finish(RoundTo40(s, Sign(r))));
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
