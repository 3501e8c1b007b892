#include "numerics/true_digits.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

#include "core/number_forms.h"

namespace kurvato {
namespace {

struct WrittenValue {
  mpz_class digits;  // the significant digits as a whole number, signed
  int count = 0;     // how many there are
  int exponent = 0;  // of the first digit
};

WrittenValue ParseField(std::string_view field) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) throw std::invalid_argument("TrueDigits: empty field");
  bool negative = field[i] == '-';
  if (negative || field[i] == '+') ++i;
  std::string digits;
  bool point = false;
  for (; i < field.size() && field[i] != 'E' && field[i] != 'e'; ++i) {
    if (field[i] == '.' && !point && !digits.empty()) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(field[i])) != 0) {
      digits += field[i];
    } else {
      throw std::invalid_argument("TrueDigits: not a real field");
    }
  }
  if (digits.empty() || i == field.size()) {
    throw std::invalid_argument("TrueDigits: not a real field");
  }
  std::string_view exponent = field.substr(i + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
  WrittenValue w;
  auto [end, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), w.exponent);
  if (ec != std::errc() || end != exponent.data() + exponent.size() || digits.size() > 1000) {
    throw std::invalid_argument("TrueDigits: not a real field");
  }
  w.digits = mpz_class(digits);
  if (negative) w.digits = -w.digits;
  w.count = static_cast<int>(digits.size());
  return w;
}

mpq_class PowerOfTen(int e) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
  return e < 0 ? mpq_class(1, p) : mpq_class(p);
}

}  // namespace

int TrueDigits(std::string_view field, const mpq_class& exact) {
  WrittenValue w = ParseField(field);
  if (w.digits == 0) return exact == 0 ? w.count : 0;
  // The written value, and twice its error in units of 10^(E + 1): the first
  // j digits are true while that times 10^j stays at most 1.
  mpq_class written = mpq_class(w.digits) * PowerOfTen(w.exponent - w.count + 1);
  mpq_class scaled = 2 * abs(written - exact) * PowerOfTen(-w.exponent - 1);
  int j = 0;
  while (j < w.count) {
    scaled *= 10;
    if (scaled > 1) break;
    ++j;
  }
  return j;
}

std::vector<int> CoefficientTrueDigits(const Build& build, const FitResult& fit,
                                       const ExactFit& exact) {
  if (!exact.solved || exact.NumTerms != fit.NumTerms) {
    throw std::invalid_argument("CoefficientTrueDigits: no exact solution of this fit");
  }
  std::vector<int> digits;
  for (int k = 1; k <= fit.NumTerms; ++k) {
    digits.push_back(TrueDigits(RealField(fit.A[k], build), exact.A[k]));
  }
  return digits;
}

}  // namespace kurvato
