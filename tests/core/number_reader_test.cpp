#include "core/number_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/number_forms.h"
#include "numerics/exact_rounding.h"
#include "support/needs_gmp.h"

namespace kurvato {
namespace {

struct RealCase {
  const char* token;
  bool valid11;  // kurvato
  double value11;
  bool valid15;  // kurvato87
  double value15;
};

TEST(NumberReader, RealTokensInBothBuilds) {
  const RealCase cases[] = {
      {"1.5e3", true, 1500, true, 1500},
      {"12", true, 12, true, 12},
      {"-1.5", true, -1.5, true, -1.5},
      {"+3.25E-4", true, 3.25e-4, true, 3.25e-4},
      {"2e5", true, 2e5, true, 2e5},
      {"1,5", false, 0, false, 0},
      {".5", false, 0, false, 0},
      {"1.", false, 0, false, 0},
      {"1.5x", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"1e", false, 0, false, 0},
      {"1E39", false, 0, false, 0},
      {"1.7E38", true, 1.7e38, true, 1.7e38},
      {"1E-40", true, 0, true, 0},
      {"1E-70", false, 0, true, 0},
      {"1E63", false, 0, false, 0},  // within the written limit, beyond the range
      {"1E-63", true, 0, true, 0},
      {"1E64", false, 0, false, 0},
      {"0.001E-60", true, 0, true, 0},
      {"100000E-64", false, 0, true, 1e-59},
      {"1E4998", false, 0, false, 0},
      {"1E-4998", false, 0, true, 0},
      {"1E-4999", false, 0, false, 0},
      {"3.0E+00", true, 3, true, 3},
      {"$1F", false, 0, false, 0},  // hexadecimal is for whole numbers only
  };
  for (const RealCase& c : cases) {
    Real v = Real::FromInt(99);
    EXPECT_EQ(ParseRealToken(c.token, SoftwareRealBuild(), v), c.valid11) << c.token;
    EXPECT_EQ(v, Real::FromDouble(c.value11)) << c.token;
    v = Real::FromInt(99);
    EXPECT_EQ(ParseRealToken(c.token, CoprocessorBuild(), v), c.valid15) << c.token;
    EXPECT_EQ(v, Real::FromDouble(c.value15)) << c.token;
  }
}

TEST(NumberReader, WholeNumberTokens) {
  struct Case {
    const char* token;
    bool valid;
    int value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"-3", true, -3},
      {"+14", true, 14},
      {"32767", true, 32767},
      {"32768", false, 0},
      {"-32768", true, -32768},
      {"-32769", false, 0},
      {"70000", false, 0},
      {"$1F", true, 31},
      {"$7FFF", true, 32767},
      {"$8000", false, 0},
      {"$", false, 0},
      {"$G", false, 0},
      {"1.5", false, 0},
      {"1e2", false, 0},
      {"-", false, 0},
      {"000000000000000000000000000012", true, 12},
  };
  for (const Case& c : cases) {
    std::int16_t v = 99;
    EXPECT_EQ(ParseWholeToken(c.token, v), c.valid) << c.token;
    EXPECT_EQ(v, c.valid ? c.value : 0) << c.token;
  }
}

TEST(NumberReader, TokensAndLines) {
  const Build& b = SoftwareRealBuild();
  Real v;
  // Blanks and control characters before a token are skipped; the token ends at a blank.
  StringSource src(" \t\x01 1.5 abc\r\n\r\n  7\r\n");
  EXPECT_TRUE(ReadReal(src, b, v));
  EXPECT_EQ(v, Real::FromDouble(1.5));
  EXPECT_EQ(src.Rest(), " abc\r\n\r\n  7\r\n");
  DiscardRestOfLine(src);
  EXPECT_EQ(src.Rest(), "\r\n  7\r\n");
  // A number read skips leftover line ends (and empty lines).
  EXPECT_TRUE(ReadReal(src, b, v));
  EXPECT_EQ(v, Real::FromInt(7));
  // The end of the input without a token gives 0 and success.
  v = Real::FromInt(5);
  EXPECT_TRUE(ReadReal(src, b, v));
  EXPECT_TRUE(v.IsZero());
  // Ctrl-Z ends the input.
  StringSource z("\x1a 5\r\n");
  std::int16_t w = 9;
  EXPECT_TRUE(ReadWhole(z, w));
  EXPECT_EQ(w, 0);
  // A whole-line read takes the leftover of the line at once.
  StringSource line("5\r\nnext\r\n");
  EXPECT_TRUE(ReadWhole(line, w));
  EXPECT_EQ(ReadLineText(line, 255), "");
  EXPECT_EQ(ReadLineText(line, 2), "ne");
  EXPECT_EQ(line.Rest(), "");
}

TEST(NumberReader, LongTokensAreCut) {
  const Build& b = CoprocessorBuild();
  // 70 characters: the first 64 make the number, the other 6 are consumed.
  std::string token70 = "1." + std::string(68, '3');
  StringSource src(token70 + " 2\r\n");
  Real v;
  ASSERT_TRUE(ReadReal(src, b, v));
  Real want;
  ASSERT_TRUE(ParseRealToken(token70.substr(0, 64), b, want));
  EXPECT_EQ(v, want);
  EXPECT_EQ(src.Rest(), " 2\r\n");
  // The cut can make a token valid or invalid: "1.5" followed by 62 x's is cut after 64.
  StringSource bad("1.5" + std::string(67, 'x') + "\r\n");
  EXPECT_FALSE(ReadReal(bad, b, v));
  EXPECT_TRUE(v.IsZero());
  // Whole numbers are cut at 32: 33 zeros and a 7 read as 0.
  StringSource whole(std::string(33, '0') + "7\r\n");
  std::int16_t w = 5;
  EXPECT_TRUE(ReadWhole(whole, w));
  EXPECT_EQ(w, 0);
}

#if KURVATO_HAVE_GMP

// The exact value of a valid real token.
testing::Q ExactValue(const std::string& token) {
  std::string digits;
  long scale = 0;
  bool fraction = false;
  std::size_t i = (token[0] == '-' || token[0] == '+') ? 1 : 0;
  for (; i < token.size() && token[i] != 'E' && token[i] != 'e'; ++i) {
    if (token[i] == '.') {
      fraction = true;
    } else {
      digits += token[i];
      if (fraction) --scale;
    }
  }
  if (i < token.size()) scale += std::stol(token.substr(i + 1));
  mpz_class ten = 10, power;
  mpz_pow_ui(power.get_mpz_t(), ten.get_mpz_t(), static_cast<unsigned long>(std::labs(scale)));
  const mpz_class whole(digits, 10);
  testing::Q q = scale >= 0 ? testing::Q(whole * power) : testing::Q(whole, power);
  q.canonicalize();
  return token[0] == '-' ? testing::Q(-q) : q;
}

// Every token becomes the Real nearest its exact value (an exact halfway
// value to even), 0 below the range, invalid above it: tokens of every length
// and scale, and the decimal forms of halfway values between two Reals.
TEST(NumberReader, EveryRealTokenIsTheNearestReal) {
  std::mt19937_64 gen(11);
  auto digitsOf = [&](int n) {
    std::string d;
    for (int k = 0; k < n; ++k) d += static_cast<char>('0' + gen() % 10);
    return d;
  };
  for (int i = 0; i < 40000; ++i) {
    std::string token;
    if (i % 4 == 0) {
      // (2^40 + 2j + 1) / 2^s lies halfway between two Reals; its decimal form is exact.
      mpz_class odd = mpz_class(1) << 40;
      odd += 2 * static_cast<unsigned long>(gen() % (1ULL << 38)) + 1;
      const unsigned s = static_cast<unsigned>(gen() % 12);
      mpz_class five = 5, power;
      mpz_pow_ui(power.get_mpz_t(), five.get_mpz_t(), s);
      std::string d = mpz_class(odd * power).get_str();
      token = d + "E-" + std::to_string(s);
      if (gen() % 2)
        token = d.substr(0, 1) + "." + d.substr(1) + "E" +
                std::to_string(static_cast<long>(d.size()) - 1 - s);
    } else if (i % 4 == 1) {
      // A hair above a halfway value, closer than 64 bits tell: only the
      // knowledge that something was cut rounds it up. Just above
      // (2^40 + 2j + 1) * 2^33 lies a token of 19 digits and E3; just above
      // (2^40 + 2j + 1) * 2^-18 = (2^40 + 2j + 1) * 5^12 / 64 * 10^-12 one
      // with E-12.
      mpz_class odd = mpz_class(1) << 40;
      odd += 2 * static_cast<unsigned long>(gen() % (1ULL << 35)) + 1;
      const bool large = gen() % 2 != 0;
      mpz_class scaled = large ? mpz_class(odd << 33) : mpz_class(odd * 244140625);
      mpz_class M = scaled / (large ? 1000 : 64) + 1;
      token = M.get_str() + (large ? "E3" : "E-12");
    } else {
      token = (gen() % 3 == 0 ? "-" : "") + std::string(gen() % 4 == 0 ? "000" : "") +
              digitsOf(1 + static_cast<int>(gen() % 12));
      // Zeros behind many digits, which change the scale and nothing else.
      if (gen() % 5 == 0) token += digitsOf(6) + std::string(gen() % 8, '0');
      if (gen() % 2) {
        token += "." + digitsOf(1 + static_cast<int>(gen() % 14));
        if (gen() % 3 == 0) token += std::string(gen() % 12, '0');
      }
      if (gen() % 3) token += "E" + std::to_string(static_cast<int>(gen() % 90) - 45);
    }
    SCOPED_TRACE(token);
    for (const Build* b : {&SoftwareRealBuild(), &CoprocessorBuild()}) {
      Real v;
      bool valid = ParseRealToken(token, *b, v);
      std::optional<testing::Q> want;
      try {
        want = testing::R40(ExactValue(token));
      } catch (const RealOverflow&) {
      }
      ASSERT_EQ(valid, want.has_value()) << b->programName;
      if (valid) {
        ASSERT_EQ(testing::ToQ(v), *want) << b->programName;
      }
    }
  }
}

#else
KURVATO_SKIPPED_WITHOUT_GMP(NumberReader, EveryRealTokenIsTheNearestReal)
#endif

}  // namespace
}  // namespace kurvato
