// The 6-byte real: 40 significant bits, magnitudes 2^-128 .. (2 - 2^-39) * 2^126.
//
// Every value the program stores is a Real. Each +, -, *, /, square root and
// whole-number conversion gives the exact result rounded once to 40 bits
// (nearest, an exact halfway result to even). Results below 2^-128 in magnitude
// become 0; results above the largest Real throw RealOverflow. No infinity or NaN
// is ever stored.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace kurvato {

// A computation left the range of Real. Callers that compute (the fit, the plot)
// catch it and fail softly with a message; it never ends the program.
class RealOverflow : public std::runtime_error {
 public:
  RealOverflow() : std::runtime_error("real overflow") {}
};

// An operation with no real value: a square root of a negative number, a
// division by zero. Like RealOverflow, a soft failure for the caller to report.
class RealUndefined : public std::runtime_error {
 public:
  explicit RealUndefined(const char* what) : std::runtime_error(what) {}
};

// The 80-bit extended type that kurvato87 evaluates its named expressions in.
using Extended = long double;

class Real {
 public:
  static constexpr int kSignificandBits = 40;
  static constexpr int kMinExponent = -128;  // smallest nonzero magnitude is 2^-128

  constexpr Real() = default;

  // Whole numbers are exact (any 32-bit value fits in 40 bits).
  static Real FromInt(long long n);
  // The Real nearest to d (one rounding of the exact double value).
  static Real FromDouble(double d);
  // The one rounding of an extended result on store.
  static Real FromExtended(Extended e);
  // The Real nearest to a value that lies just beyond e, away from zero when
  // beyond is +1 (e was cut toward zero from an exact value); 0 means exactly e.
  static Real FromExtendedBeyond(Extended e, int beyond);
  // Reinterpret a double that is already a Real value (tests, tables); throws
  // std::invalid_argument when it is not representable exactly.
  static Real Exact(double d);

  static Real Max();          // (2 - 2^-39) * 2^126
  static Real MinPositive();  // 2^-128

  constexpr double ToDouble() const { return v_; }
  Extended ToExtended() const { return v_; }
  constexpr bool IsZero() const { return v_ == 0.0; }
  constexpr bool IsNegative() const { return v_ < 0.0; }

  // The 6-byte memory image: byte 0 the biased exponent (bias 129), bytes 1..5
  // the fraction, least significant first, sign in the top bit of byte 5.
  void ToBytes(std::uint8_t out[6]) const;
  static Real FromBytes(const std::uint8_t in[6]);

  friend Real operator+(Real a, Real b);
  friend Real Sqrt(Real a);
  friend Real operator-(Real a, Real b);
  friend Real operator*(Real a, Real b);
  friend Real operator/(Real a, Real b);  // b = 0 throws RealUndefined
  friend Real operator-(Real a) { return Real(a.v_ == 0.0 ? 0.0 : -a.v_); }
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend constexpr bool operator==(Real a, Real b) { return a.v_ == b.v_; }
  friend constexpr bool operator!=(Real a, Real b) { return a.v_ != b.v_; }
  friend constexpr bool operator<(Real a, Real b) { return a.v_ < b.v_; }
  friend constexpr bool operator>(Real a, Real b) { return a.v_ > b.v_; }
  friend constexpr bool operator<=(Real a, Real b) { return a.v_ <= b.v_; }
  friend constexpr bool operator>=(Real a, Real b) { return a.v_ >= b.v_; }

 private:
  constexpr explicit Real(double v) : v_(v) {}
  double v_ = 0.0;  // always a value with at most 40 significant bits, in range
};

Real Abs(Real a);
Real Sqrt(Real a);  // a < 0 throws RealUndefined
// Drops the fraction (toward zero). Throws RealOverflow outside the range of
// long long so that callers never see an undefined conversion.
long long Trunc(Real a);
Real Sqr(Real a);

// True when this platform's long double is the x87 80-bit format (64-bit significand).
bool HaveExtendedPrecision();

}  // namespace kurvato

#include "core/real_rounding.h"
