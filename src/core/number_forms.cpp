#include "core/number_forms.h"

#include <cfenv>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

std::string ExponentForm(Real value, int digits, int exponentDigits) {
  Decimal d = ExactDecimal(value, digits + 1);
  RoundHalfUp(d, static_cast<std::size_t>(digits));
  if (value.IsZero()) d.exponent = 0;
  std::string out;
  out.push_back(value.IsNegative() ? '-' : ' ');
  out.push_back(d.digits[0]);
  out.push_back('.');
  out.append(d.digits, 1, std::string::npos);
  out.push_back('E');
  out.push_back(d.exponent < 0 ? '-' : '+');
  std::string exp = std::to_string(std::abs(d.exponent));
  if (static_cast<int>(exp.size()) < exponentDigits) {
    exp.insert(0, static_cast<std::size_t>(exponentDigits) - exp.size(), '0');
  }
  out.append(exp);
  return out;
}

std::string RealField(Real value, const Build& build) {
  return ExponentForm(value, build.realDigits, build.realExponentDigits);
}

std::string ShortRealField(Real value, const Build& build) {
  return ExponentForm(value, build.labelDigits, build.labelExponentDigits);
}

std::string FixedPoint(Real value, int width, int decimals) {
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
