#include "core/number_reader.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>

namespace kurvato {
namespace {

constexpr int kCtrlZ = 26;
constexpr std::size_t kRealTokenLength = kMaxRealTokenLength;
constexpr std::size_t kWholeTokenLength = kMaxWholeTokenLength;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A token, cut to its longest length, in a buffer of the caller's: reading
// a number allocates nothing.
struct Token {
  char text[kRealTokenLength];
  std::size_t length = 0;
  std::string_view View() const { return {text, length}; }
};

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// Takes the rest of a token into token, which may hold its start already.
void TakeToken(TextSource& source, std::size_t maxLength, Token& token) {
  for (;;) {
    if (std::string_view ahead = source.Ahead(); !ahead.empty()) {
      std::size_t n = 0;
      while (n < ahead.size() && !IsBlank(ahead[n])) ++n;
      const std::size_t kept = std::min(n, maxLength - token.length);
      std::copy_n(ahead.data(), kept, token.text + token.length);
      token.length += kept;
      source.Skip(n);
      if (n < ahead.size()) return;
      continue;
    }
    const int c = source.Peek();
    if (c == TextSource::kEnd || c <= 32) return;
    if (token.length < maxLength) token.text[token.length++] = static_cast<char>(c);
    source.Next();
  }
}

using Wide = unsigned __int128;

constexpr int kFastDigits = 19;  // 10^19 < 2^64
// Whole numbers below 2^40, and so 10^k up to 10^12, are Reals exactly.
constexpr std::uint64_t kExactInReal = std::uint64_t{1} << Real::kSignificandBits;
constexpr int kExactPowerOfTen = 12;

constexpr std::array<std::uint64_t, kFastDigits + 1> kPowersOfTen = [] {
  std::array<std::uint64_t, kFastDigits + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kFastDigits; ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// 2^k as extended values for the cuts below, exact.
constexpr int kLowestPowerOfTwo = -160, kHighestPowerOfTwo = 96;
constexpr std::array<long double, kHighestPowerOfTwo - kLowestPowerOfTwo + 1> kPowersOfTwo = [] {
  std::array<long double, kHighestPowerOfTwo - kLowestPowerOfTwo + 1> p{};
  long double up = 1, down = 1;
  for (int k = 0; k <= kHighestPowerOfTwo; ++k, up *= 2) p[k - kLowestPowerOfTwo] = up;
  for (int k = -1; k >= kLowestPowerOfTwo; --k) {
    down /= 2;
    p[k - kLowestPowerOfTwo] = down;
  }
  return p;
}();

long double TimesPowerOfTwo(std::uint64_t T, int k) {
  if (k < kLowestPowerOfTwo || k > kHighestPowerOfTwo) {
    return std::ldexp(static_cast<long double>(T), k);
  }
  return static_cast<long double>(T) * kPowersOfTwo[k - kLowestPowerOfTwo];
}

int BitLength(Wide x) {
  auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// N / P and N % P for a quotient that fits 64 bits.
std::uint64_t DivideWide(Wide N, std::uint64_t P, std::uint64_t& remainder) {
#if defined(__x86_64__)
  std::uint64_t quotient = 0;
  const auto low = static_cast<std::uint64_t>(N), high = static_cast<std::uint64_t>(N >> 64);
  __asm__("divq %[p]" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), [p] "rm"(P));
  return quotient;
#else
  remainder = static_cast<std::uint64_t>(N % P);
  return static_cast<std::uint64_t>(N / P);
#endif
}

// A decimal M * 10^scale (M of at most 19 digits) cut toward zero to 64
// significant bits, and whether anything was cut, in integers, where 128 bits
// hold the work (|scale| <= 19). False for the others.
bool CutDecimal(std::uint64_t M, int scale, long double& cut, bool& beyond) {
  beyond = false;
  if (M == 0) {
    cut = 0;
    return true;
  }
  if (scale > kFastDigits || scale < -kFastDigits) return false;
  Wide N = M;
  int binaryExponent = 0;  // the cut is N * 2^binaryExponent
  if (scale >= 0) {
    N *= kPowersOfTen[scale];
    const int shift = BitLength(N) - 64;
    if (shift > 0) {
      beyond = (N & ((Wide{1} << shift) - 1)) != 0;
      N >>= shift;
      binaryExponent = shift;
    }
  } else {
    const std::uint64_t P = kPowersOfTen[-scale];
    // M * 2^s / P lies in [2^62, 2^64): one division of two words by one.
    int s = 63 + BitLength(P) - BitLength(M);
    std::uint64_t remainder = 0;
    std::uint64_t quotient = DivideWide(Wide{M} << s, P, remainder);
    if (quotient >> 63 == 0) {
      // One bit more, from the remainder doubled.
      const bool bit = remainder >= P - remainder;
      remainder = bit ? remainder - (P - remainder) : 2 * remainder;
      quotient = 2 * quotient + (bit ? 1 : 0);
      ++s;
    }
    N = quotient;
    beyond = remainder != 0;
    binaryExponent = -s;
  }
  cut = TimesPowerOfTwo(static_cast<std::uint64_t>(N), binaryExponent);
  return true;
}

// strtold in the C locale: the program's numbers always have a decimal point,
// whatever LC_NUMERIC a front end's setlocale brought in (a decimal comma would
// stop strtold at the point and silently read 1.5 as 1).
long double ReadDecimal(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtold_l(text.c_str(), nullptr, cLocale);
}

// The same cut for any valid magnitude, by the C library read toward zero
// and then upward: they differ when something was cut.
void CutDecimalText(std::string_view magnitude, long double& cut, bool& beyond) {
  std::string text(magnitude);
  int saved = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  cut = ReadDecimal(text);
  std::fesetround(FE_UPWARD);
  long double up = ReadDecimal(text);
  std::fesetround(saved);
  beyond = cut != up;
}

// The significant digits of a token: the first 19 in M, zeros beyond them
// in the scale; any other digit beyond them marks the token for the C
// library (held false). The value is M * 10^scale.
struct DecimalDigits {
  std::uint64_t M = 0;
  int count = 0;  // significant digits in M
  int scale = 0;
  bool held = true;

  // Digits from p on; returns where they end. Those of a fraction lower the
  // scale, as far as M takes them (leading zeros included); those of the
  // whole part beyond M raise it.
  const char* Take(const char* p, const char* end, bool fraction) {
    const char* const start = p;
    if (count == 0) {
      while (p != end && *p == '0') ++p;
    }
    const char* const first = p;
    const char* const room = p + std::min<std::ptrdiff_t>(end - p, kFastDigits - count);
    for (; p != room && IsDigit(*p); ++p) M = M * 10 + static_cast<std::uint64_t>(*p - '0');
    count += static_cast<int>(p - first);
    const char* const beyond = p;
    for (; p != end && IsDigit(*p); ++p) held = held && *p == '0';
    scale += fraction ? -static_cast<int>(beyond - start) : static_cast<int>(p - beyond);
    return p;
  }
};

}  // namespace

// One pass over the token: its form checked and its digits taken. The value
// is the decimal rounded once to 40 bits: cut toward zero to 64 bits, and
// whether anything was cut decides ties and the last bit, so that nothing is
// rounded twice.
bool ParseRealToken(std::string_view token, const Build& build, Real& value) {
  value = Real();
  const std::size_t size = token.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < size && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  const std::size_t magnitudeStart = i;
  DecimalDigits d;
  const char* const begin = token.data();
  const char* const end = begin + size;
  const std::size_t whole = i;
  i = static_cast<std::size_t>(d.Take(begin + i, end, false) - begin);
  if (i == whole) return false;
  if (i < size && token[i] == '.') {
    const std::size_t fraction = ++i;
    i = static_cast<std::size_t>(d.Take(begin + i, end, true) - begin);
    if (i == fraction) return false;
  }
  long written = 0;
  bool negativeExponent = false;
  if (i < size && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    if (i < size && (token[i] == '+' || token[i] == '-')) negativeExponent = token[i++] == '-';
    const std::size_t exponent = i;
    for (; i < size && IsDigit(token[i]); ++i) {
      if (written < 100000) written = written * 10 + (token[i] - '0');
    }
    if (i == exponent) return false;
    if (written > build.typedExponentLimit) return false;
  }
  if (i != size) return false;
  const int scale = d.scale + static_cast<int>(negativeExponent ? -written : written);
  if (d.held && d.M < kExactInReal && scale >= -kExactPowerOfTen && scale <= kExactPowerOfTen) {
    // M and 10^|scale| are Reals as they stand, and one Real product or
    // quotient of them is the exact value rounded once: the nearest Real.
    static const std::array<Real, kExactPowerOfTen + 1> kRealPowersOfTen = [] {
      std::array<Real, kExactPowerOfTen + 1> p;
      for (int k = 0; k <= kExactPowerOfTen; ++k) {
        p[k] = Real::FromInt(static_cast<long long>(kPowersOfTen[k]));
      }
      return p;
    }();
    const Real M = Real::FromDouble(static_cast<double>(d.M));
    const Real power = kRealPowersOfTen[std::abs(scale)];
    value = scale >= 0 ? M * power : M / power;
  } else {
    long double cut = 0;
    bool beyond = false;
    if (!d.held || !CutDecimal(d.M, scale, cut, beyond)) {
      CutDecimalText(token.substr(magnitudeStart), cut, beyond);
    }
    try {
      value = Real::FromExtendedBeyond(cut, beyond ? 1 : 0);
    } catch (const RealOverflow&) {
      return false;
    }
  }
  if (negative) value = -value;
  return true;
}

bool SkipToToken(TextSource& source) {
  for (;;) {
    if (std::string_view ahead = source.Ahead(); !ahead.empty()) {
      std::size_t n = 0;
      while (n < ahead.size() && IsBlank(ahead[n])) ++n;
      if (n > 0) source.Skip(n);
      if (n < ahead.size()) return true;
      continue;
    }
    int c = source.Peek();
    if (c == TextSource::kEnd || c == kCtrlZ) return false;
    if (c > 32) return true;
    source.Next();
  }
}

bool ParseWholeToken(std::string_view token, std::int16_t& value) {
  value = 0;
  long v = 0;
  std::size_t i = 0;
  if (!token.empty() && token[0] == '$') {
    if (token.size() == 1) return false;
    for (i = 1; i < token.size(); ++i) {
      int h = HexValue(token[i]);
      if (h < 0) return false;
      v = v * 16 + h;
      // Tested at each digit so that v cannot overflow. The largest hex number is $7FFF; $8000 is
      // refused, not wrapped to a negative.
      if (v > 32767) return false;
    }
    value = static_cast<std::int16_t>(v);
    return true;
  }
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == token.size()) return false;
  for (; i < token.size(); ++i) {
    if (!IsDigit(token[i])) return false;
    v = v * 10 + (token[i] - '0');
    // 32768 is let through here because -32768 is valid; the test after the sign refuses it when
    // positive.
    if (v > 32768) return false;
  }
  if (negative) v = -v;
  if (v > 32767 || v < -32768) return false;
  value = static_cast<std::int16_t>(v);
  return true;
}

// Reads the next token and hands it to parse: where it ends within the run
// at hand (a blank follows it there), read in place; otherwise gathered.
template <typename Parse>
bool ReadToken(TextSource& source, std::size_t maxLength, Parse parse) {
  {
    // The blanks before the token and the token in the run at hand.
    const std::string_view run = source.Ahead();
    std::size_t start = 0;
    while (start < run.size() && IsBlank(run[start])) ++start;
    std::size_t end = start;
    while (end < run.size() && !IsBlank(run[end])) ++end;
    if (end > start && (end < run.size() || source.AheadEndsToken())) {
      source.Skip(end);
      return parse(run.substr(start, std::min(end - start, maxLength)));
    }
  }
  if (!SkipToToken(source)) return true;
  const std::string_view run = source.Ahead();
  std::size_t n = 0;
  while (n < run.size() && !IsBlank(run[n])) ++n;
  // The token reaches the end of the run: usually its line's end.
  Token token;
  token.length = std::min(n, maxLength);
  std::copy_n(run.data(), token.length, token.text);
  source.Skip(n);
  if (const int c = source.Peek(); c != TextSource::kEnd && c > 32) {
    TakeToken(source, maxLength, token);
  }
  return parse(token.View());
}

bool ReadReal(TextSource& source, const Build& build, Real& target) {
  target = Real();
  return ReadToken(source, kRealTokenLength,
                   [&](std::string_view token) { return ParseRealToken(token, build, target); });
}

bool ReadWhole(TextSource& source, std::int16_t& target) {
  target = 0;
  return ReadToken(source, kWholeTokenLength,
                   [&](std::string_view token) { return ParseWholeToken(token, target); });
}

void DiscardRestOfLine(TextSource& source) {
  if (source.AtLineStart()) return;
  for (;;) {
    if (std::string_view ahead = source.Ahead(); !ahead.empty()) {
      source.Skip(ahead.size());
      continue;
    }
    const int c = source.Peek();
    if (c == TextSource::kEnd) return;
    source.Next();
    if (c == '\n') return;
  }
}

std::string ReadLineText(TextSource& source, std::size_t maxLength) {
  std::string text;
  bool ended = false;  // a Ctrl-Z ends the text; the rest of the line is skipped
  for (int c = source.Peek(); c != TextSource::kEnd; c = source.Peek()) {
    if (c == '\r' || c == '\n') break;
    if (c == kCtrlZ) ended = true;
    // Characters past maxLength are dropped but still consumed: with a limit of 80, an
    // 85-character line loses its last 5.
    if (!ended && text.size() < maxLength) text.push_back(static_cast<char>(c));
    source.Next();
  }
  if (source.Peek() == '\r') source.Next();
  if (!source.AtLineStart() && source.Peek() == '\n') source.Next();
  return text;
}

}  // namespace kurvato
