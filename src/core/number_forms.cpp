#include "core/number_forms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace kurvato {
namespace {

// Enough digits to hold the exact decimal value of any Real: its lowest bit is
// 2^-167, whose expansion has fewer than 130 significant digits.
constexpr int kExactDigits = 200;

// The exact decimal digits of |v| and its decimal exponent: v = 0.d1d2... * 10^(exp+1).
struct Decimal {
  std::string digits;  // d1 d2 ... (d1 nonzero unless the value is 0)
  int exponent = 0;    // of d1
};

// The first digits of the exact decimal value: exact, not rounded (printed
// toward zero), which is all that rounding half up at digit keep needs.
Decimal ExactDecimal(Real value, int digits = kExactDigits) {
  Decimal d;
  long double v = value.ToExtended();
  if (v < 0) v = -v;
  if (v == 0) {
    d.digits = "0";
    return d;
  }
  char buf[kExactDigits + 32];
  int saved = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  std::snprintf(buf, sizeof buf, "%.*Le", digits - 1, v);
  std::fesetround(saved);
  std::string_view s(buf);
  std::size_t e = s.find('e');
  // Only the digits: the decimal point is LC_NUMERIC's, possibly not "." or one byte.
  for (char c : s.substr(0, e)) {
    if (c >= '0' && c <= '9') d.digits.push_back(c);
  }
  d.exponent = std::atoi(buf + e + 1);
  return d;
}

// Rounds the digit string half up to keep digits; a carry past the first digit
// raises the exponent.
void RoundHalfUp(Decimal& d, std::size_t keep) {
  if (d.digits.size() <= keep) {
    d.digits.append(keep - d.digits.size(), '0');
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (!up) return;
  for (std::size_t i = keep; i-- > 0;) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
  d.digits.resize(keep);
  ++d.exponent;
}

std::string Pad(std::string s, int width) {
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

using Wide = unsigned __int128;

constexpr int kMaxFastDigits = 18;  // a digit string of the exponent form in 64 bits
constexpr int kMaxFormDigits = 24;  // what kMaxExponentFormLength holds
constexpr int kMaxPowerOfTen = 38;  // 10^38 < 2^128

constexpr std::array<Wide, kMaxPowerOfTen + 1> kPowersOfTen = [] {
  std::array<Wide, kMaxPowerOfTen + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMaxPowerOfTen; ++i) p[i] = p[i - 1] * 10;
  return p;
}();

int BitLength(Wide x) {
  auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// |v| * 10^j = m * 2^e * 10^j cut toward zero, and whether what was cut is at
// least one half: exact, in 128-bit integers. False where they do not hold
// the numbers (the caller then takes the decimal expansion).
bool ScaleByPowerOfTen(std::uint64_t m, int e, int j, Wide& whole, bool& halfOrMore) {
  if (j > kMaxPowerOfTen || -j > kMaxPowerOfTen) return false;
  Wide numerator = m, denominator = 1;
  if (j >= 0 && j <= kMaxFastDigits + 1) {
    // 10^j in 64 bits and m in 40: one product of two words.
    numerator = Wide{m} * static_cast<std::uint64_t>(kPowersOfTen[j]);
    if (e < 0 && -e <= 127) {
      // The common case, a shift: the first bit shifted out is the half.
      whole = numerator >> -e;
      halfOrMore = ((numerator >> (-e - 1)) & 1) != 0;
      return true;
    }
  } else if (j >= 0) {
    if (BitLength(numerator) + BitLength(kPowersOfTen[j]) > 127) return false;
    numerator *= kPowersOfTen[j];
  } else {
    denominator = kPowersOfTen[-j];
  }
  if (e >= 0) {
    if (BitLength(numerator) + e > 127) return false;
    numerator <<= e;
  } else if (denominator == 1) {
    // A power of two below: a shift, the common case for data of moderate size.
    if (-e > 126) return false;
    whole = numerator >> -e;
    const Wide rest = numerator & ((Wide{1} << -e) - 1);
    halfOrMore = rest >= (Wide{1} << (-e - 1));
    return true;
  } else {
    if (BitLength(denominator) - e > 126) return false;
    denominator <<= -e;
  }
  whole = numerator / denominator;
  const Wide rest = numerator % denominator;
  halfOrMore = rest >= denominator - rest;
  return true;
}

constexpr int kMaxDecimalExponent = 39;  // of every nonzero Real, whichever sign

// 10^k as doubles, for a first guess at a value's decimal exponent only.
constexpr std::array<double, 2 * kMaxDecimalExponent + 2> kPowersOfTenAbout = [] {
  std::array<double, 2 * kMaxDecimalExponent + 2> p{};
  double up = 1, down = 1;
  for (int k = 0; k <= kMaxDecimalExponent + 1; ++k, up *= 10) p[kMaxDecimalExponent + k] = up;
  for (int k = 1; k <= kMaxDecimalExponent; ++k) {
    down /= 10;
    p[kMaxDecimalExponent - k] = down;
  }
  return p;
}();

// Two digits at a time, for the digit strings.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> d{};
  for (int i = 0; i < 100; ++i) {
    d[2 * i] = static_cast<char>('0' + i / 10);
    d[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return d;
}();

// The exponent form's digits and exponent from the Real's bits, where
// 128-bit integers hold them; false elsewhere.
bool FastExponentDigits(Real value, int digits, std::uint64_t& kept, int& exponent) {
  if (digits > kMaxFastDigits) return false;
  const double magnitude = std::fabs(value.ToDouble());
  // A Real is a normal double whose low 13 bits are 0: |v| = m * 2^e, m of 40 bits.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t m = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) >>
                          (52 - (Real::kSignificandBits - 1));
  const int e = biased - 1075 + (52 - (Real::kSignificandBits - 1));
  // 2^(biased - 1023) <= |v|: the first digit stands at 10^E with E at least
  // the floor below, and the powers of ten nearly tell which; the exact digits
  // say when that was wrong.
  // floor(x * log10(2)) as 78913 / 2^18 gives it for every x of a Real.
  exponent = ((biased - 1023) * 78913) >> 18;
  if (exponent + 1 <= kMaxDecimalExponent &&
      magnitude >= kPowersOfTenAbout[kMaxDecimalExponent + exponent + 1]) {
    ++exponent;
  }
  const auto lowest = static_cast<std::uint64_t>(kPowersOfTen[digits - 1]);
  for (int attempt = 0; attempt < 3; ++attempt) {
    Wide whole = 0;
    bool up = false;
    if (!ScaleByPowerOfTen(m, e, digits - 1 - exponent, whole, up)) return false;
    if (whole >= kPowersOfTen[digits]) {
      ++exponent;
      continue;
    }
    if (whole < lowest) {
      --exponent;
      continue;
    }
    kept = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
    if (kept == static_cast<std::uint64_t>(kPowersOfTen[digits])) {
      kept = lowest;
      ++exponent;
    }
    return true;
  }
  return false;
}

void WritePair(char* out, std::uint64_t n) {
  out[0] = kDigitPairs[2 * n];
  out[1] = kDigitPairs[2 * n + 1];
}

// The 8 digits of n < 10^8, leading zeros included: n / 10^6 in fixed point
// with 48 fraction bits gives the first pair, and each fraction times 100 the
// next. The scale is 2^48 / 10^6 rounded up, which keeps every pair exact
// for every such n (checked for all of them).
void WriteEightDigits(char* out, std::uint32_t n) {
  constexpr std::uint64_t kScale = 281474977;
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 48) - 1;
  std::uint64_t y = std::uint64_t{n} * kScale;
  for (int k = 0; k < 4; ++k, y = (y & kFraction) * 100) {
    WritePair(out + 2 * k, static_cast<std::uint32_t>(y >> 48));
  }
}

// Writes the digits of n (exactly `count` of them, leading zeros included)
// at out.
void WriteDigits(char* out, std::uint64_t n, int count) {
  for (; count > 8; count -= 8, n /= 100000000) {
    WriteEightDigits(out + count - 8, static_cast<std::uint32_t>(n % 100000000));
  }
  if (count == 8) {
    WriteEightDigits(out, static_cast<std::uint32_t>(n));
    return;
  }
  for (; count >= 2; count -= 2, n /= 100) WritePair(out + count - 2, n % 100);
  if (count == 1) out[0] = static_cast<char>('0' + n % 10);
}

}  // namespace

std::size_t WriteExponentForm(char* out, Real value, int digits, int exponentDigits) {
  digits = std::clamp(digits, 1, kMaxFormDigits);
  // The digits go to out[1] and out[3..]: written from out[2] on, then the
  // first one moved in front of the point.
  char* text = out + 2;
  std::uint64_t kept = 0;
  int exponent = 0;
  if (value.IsZero()) {
    std::fill(text, text + digits, '0');
  } else if (FastExponentDigits(value, digits, kept, exponent)) {
    WriteDigits(text, kept, digits);
  } else {
    Decimal exact = ExactDecimal(value, digits + 1);
    RoundHalfUp(exact, static_cast<std::size_t>(digits));
    std::copy_n(exact.digits.begin(), digits, text);
    exponent = exact.exponent;
  }
  out[0] = value.IsNegative() ? '-' : ' ';
  out[1] = text[0];
  out[2] = '.';
  char* p = out + 2 + digits;
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  int width = 1;
  for (int t = magnitude; t >= 10; t /= 10) ++width;
  width = std::max(width, exponentDigits);
  WriteDigits(p, static_cast<std::uint64_t>(magnitude), width);
  return static_cast<std::size_t>(p + width - out);
}

std::string ExponentForm(Real value, int digits, int exponentDigits) {
  char text[kMaxExponentFormLength];
  return std::string(text, WriteExponentForm(text, value, digits, exponentDigits));
}

std::string RealField(Real value, const Build& build) {
  return ExponentForm(value, build.realDigits, build.realExponentDigits);
}

std::string ShortRealField(Real value, const Build& build) {
  return ExponentForm(value, build.labelDigits, build.labelExponentDigits);
}

namespace {

// The fixed-point form from the Real's bits, where 128-bit integers hold
// |v| * 10^decimals; nothing elsewhere.
std::optional<std::string> FastFixedPoint(Real value, int decimals) {
  if (decimals < 0 || decimals > kMaxFastDigits) return std::nullopt;
  std::uint64_t m = 0;
  int e = 0;
  if (!value.IsZero()) {
    const auto bits = std::bit_cast<std::uint64_t>(std::fabs(value.ToDouble()));
    m = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) >>
        (52 - (Real::kSignificandBits - 1));
    e = static_cast<int>(bits >> 52) - 1075 + (52 - (Real::kSignificandBits - 1));
  }
  Wide whole = 0;
  bool up = false;
  if (!ScaleByPowerOfTen(m, e, decimals, whole, up) || whole >= kPowersOfTen[kMaxFastDigits]) {
    return std::nullopt;
  }
  std::string digits = std::to_string(static_cast<std::uint64_t>(whole) + (up ? 1 : 0));
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  return (value.IsNegative() ? "-" : "") + digits;
}

}  // namespace

std::string FixedPoint(Real value, int width, int decimals) {
  if (std::optional<std::string> fast = FastFixedPoint(value, decimals)) {
    return Pad(*fast, width);
  }
  Decimal d = ExactDecimal(value);
  // Digits before the point: exponent + 1 (at least one, a 0).
  std::string text;
  if (value.IsZero()) {
    d.digits = "0";
    d.exponent = 0;
  }
  int keep = d.exponent + 1 + decimals;  // significant digits up to the last decimal
  std::string intPart, fracPart;
  if (keep <= 0) {
    // Everything lies below the last decimal; only a rounding carry can show.
    bool up = keep == 0 && d.digits[0] >= '5';
    intPart = "0";
    fracPart = std::string(static_cast<std::size_t>(decimals), '0');
    if (up) {
      if (decimals > 0) {
        fracPart.back() = '1';
      } else {
        intPart = "1";
      }
    }
  } else {
    RoundHalfUp(d, static_cast<std::size_t>(keep));
    // A carry may have added a digit in front.
    std::string all = d.digits;
    int intDigits = d.exponent + 1;
    if (intDigits <= 0) {
      intPart = "0";
      fracPart = std::string(static_cast<std::size_t>(-intDigits), '0') + all;
      fracPart.resize(static_cast<std::size_t>(decimals), '0');
    } else {
      intPart = all.substr(0, static_cast<std::size_t>(intDigits));
      if (intPart.size() < static_cast<std::size_t>(intDigits)) {
        intPart.append(static_cast<std::size_t>(intDigits) - intPart.size(), '0');
      }
      fracPart = all.size() > static_cast<std::size_t>(intDigits)
                     ? all.substr(static_cast<std::size_t>(intDigits))
                     : std::string();
      fracPart.resize(static_cast<std::size_t>(decimals), '0');
    }
  }
  text = (value.IsNegative() ? "-" : "") + intPart;
  if (decimals > 0) text += "." + fracPart;
  return Pad(text, width);
}

std::string FixedPoint(double value, int width, int decimals) {
  return FixedPoint(Real::FromDouble(value), width, decimals);
}

std::string CorrelationField(Real value) {
  return FixedPoint(value, 8, 5);
}

std::string PointNumberField(long n) {
  return Pad(std::to_string(n), 3);
}

std::string WholeNumber(long n) {
  return std::to_string(n);
}

}  // namespace kurvato
