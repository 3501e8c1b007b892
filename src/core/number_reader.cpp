/*
 * Reads numbers and lines of text from a TextSource by looking one character ahead. ReadReal and
 * ReadWhole skip to a token, take it whole and pass it to a strict parser, which accepts it only
 * if each character fits. The target is zeroed first, so a refused token leaves 0. The rest of the
 * line stays in the source until the caller reads on or calls DiscardRestOfLine.
 */
#include "core/number_reader.h"

#include <locale.h>
#include <stdlib.h>

#include <cfenv>

namespace kurvato {
namespace {

constexpr int kCtrlZ = 26;
constexpr std::size_t kRealTokenLength = 64;
constexpr std::size_t kWholeTokenLength = 32;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string TakeToken(TextSource& source, std::size_t maxLength) {
  std::string token;
  // The whole token is consumed even when it is longer than maxLength; otherwise its tail would be
  // read as the next number. Blanks, line ends and Ctrl-Z are all 32 or below and stop it.
  for (int c = source.Peek(); c != TextSource::kEnd && c > 32; c = source.Peek()) {
    if (token.size() < maxLength) token.push_back(static_cast<char>(c));
    source.Next();
  }
  return token;
}

// strtold in the C locale: the program's numbers always have a decimal point,
// whatever LC_NUMERIC a front end's setlocale brought in (a decimal comma would
// stop strtold at the point and silently read 1.5 as 1).
long double ReadDecimal(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtold_l(text.c_str(), nullptr, cLocale);
}

// The decimal value of a valid token, rounded once to 40 bits. The token is cut
// toward zero to 64 bits, and whether anything was cut decides ties and the
// last bit: correct rounding without passing through a second rounding.
bool DecimalToReal(std::string_view token, Real& value) {
  // The sign comes off first, so that rounding upward means away from zero for negative numbers
  // too. The token must not be empty, which ParseRealToken has made sure of.
  bool negative = token[0] == '-';
  if (token[0] == '-' || token[0] == '+') token.remove_prefix(1);
  std::string magnitude(token);
  int saved = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  long double cut = ReadDecimal(magnitude);
  std::fesetround(FE_UPWARD);
  long double up = ReadDecimal(magnitude);
  std::fesetround(saved);
  // Equal results mean the decimal fits exactly, as 0.5 does; for 0.1 the two differ, and the 1
  // says that the true value lies beyond the cut one.
  int beyond = (cut == up) ? 0 : 1;
  try {
    value = Real::FromExtendedBeyond(cut, beyond);
  } catch (const RealOverflow&) {
    return false;
  }
  if (negative) value = -value;
  return true;
}

}  // namespace

bool SkipToToken(TextSource& source) {
  for (;;) {
    int c = source.Peek();
    // Ctrl-Z is left unread, so a later call stops at it again.
    if (c == TextSource::kEnd || c == kCtrlZ) return false;
    if (c > 32) return true;
    source.Next();
  }
}

// A point needs digits on both sides and an E needs digits after it: "5" and "-1.5E3" pass, while
// ".5", "5." and "1E" are refused.
bool ParseRealToken(std::string_view token, const Build& build, Real& value) {
  value = Real();
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = i;
  while (i < token.size() && IsDigit(token[i])) ++i;
  if (i == digits) return false;
  if (i < token.size() && token[i] == '.') {
    std::size_t frac = ++i;
    while (i < token.size() && IsDigit(token[i])) ++i;
    if (i == frac) return false;
  }
  if (i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exp = i;
    long written = 0;
    while (i < token.size() && IsDigit(token[i])) {
      // Stops growing at six digits, so a long exponent cannot overflow yet still exceeds the
      // limit of either build.
      if (written < 100000) written = written * 10 + (token[i] - '0');
      ++i;
    }
    if (i == exp) return false;
    // The limit applies to the exponent as written: with a limit of 63, 0.001E64 is refused
    // although its value is only 1E61.
    if (written > build.typedExponentLimit) return false;
  }
  if (i != token.size()) return false;
  return DecimalToReal(token, value);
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

bool ReadReal(TextSource& source, const Build& build, Real& target) {
  target = Real();
  // Running out of input counts as success with the value 0, unlike a malformed token.
  if (!SkipToToken(source)) return true;
  return ParseRealToken(TakeToken(source, kRealTokenLength), build, target);
}

bool ReadWhole(TextSource& source, std::int16_t& target) {
  target = 0;
  if (!SkipToToken(source)) return true;
  return ParseWholeToken(TakeToken(source, kWholeTokenLength), target);
}

void DiscardRestOfLine(TextSource& source) {
  // At a line start the earlier line is already finished, and reading on would throw away the next
  // one.
  if (source.AtLineStart()) return;
  for (int c = source.Peek(); c != TextSource::kEnd; c = source.Peek()) {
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
