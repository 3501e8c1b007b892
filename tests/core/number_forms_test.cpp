#include "core/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "core/number_reader.h"

namespace kurvato {
namespace {

Real R(double d) {
  return Real::FromDouble(d);
}

// One value and its four texts: 11 or 5 significant digits with a two-digit exponent for
// SoftwareRealBuild, 15 or 3 with a four-digit exponent for CoprocessorBuild. A blank stands where
// a minus would, so columns line up.
struct FieldCase {
  const char* value;
  const char* standard11;
  const char* standard15;
  const char* short5;
  const char* short3;
};

TEST(NumberForms, StandardAndShortFieldsInBothBuilds) {
  const FieldCase cases[] = {
      {"0.5", " 5.0000000000E-01", " 5.00000000000000E-0001", " 5.0000E-01", " 5.00E-0001"},
      {"-123.25", "-1.2325000000E+02", "-1.23250000000000E+0002", "-1.2325E+02", "-1.23E+0002"},
      {"123.25", " 1.2325000000E+02", " 1.23250000000000E+0002", " 1.2325E+02", " 1.23E+0002"},
      {"0", " 0.0000000000E+00", " 0.00000000000000E+0000", " 0.0000E+00", " 0.00E+0000"},
      // A carry past the first digit raises the exponent.
      {"9.99999999999", " 1.0000000000E+01", " 9.99999999998545E+0000", " 1.0000E+01",
       " 1.00E+0001"},
      {"-0.125", "-1.2500000000E-01", "-1.25000000000000E-0001", "-1.2500E-01", "-1.25E-0001"},
  };
  for (const FieldCase& c : cases) {
    Real v;
    ASSERT_TRUE(ParseRealToken(c.value, CoprocessorBuild(), v)) << c.value;
    EXPECT_EQ(RealField(v, SoftwareRealBuild()), c.standard11) << c.value;
    EXPECT_EQ(ShortRealField(v, SoftwareRealBuild()), c.short5) << c.value;
    EXPECT_EQ(ShortRealField(v, CoprocessorBuild()), c.short3) << c.value;
    EXPECT_EQ(RealField(v, CoprocessorBuild()), c.standard15) << c.value;
  }
}

TEST(NumberForms, FifteenDigitsShowTheStoredBinaryValue) {
  Real tenth;
  ASSERT_TRUE(ParseRealToken("0.1", CoprocessorBuild(), tenth));
  // The Real nearest to 0.1 is 0.1000000000000227373675443232059478759765625.
  EXPECT_EQ(RealField(tenth, CoprocessorBuild()), " 1.00000000000023E-0001");
  // The stored error first shows in the 14th significant digit, so eleven digits round it away.
  EXPECT_EQ(RealField(tenth, SoftwareRealBuild()), " 1.0000000000E-01");
}

TEST(NumberForms, CorrelationFixedPointAndWholeNumbers) {
  EXPECT_EQ(CorrelationField(R(1)), " 1.00000");
  EXPECT_EQ(CorrelationField(R(-0.25)), "-0.25000");
  EXPECT_EQ(CorrelationField(R(-0.5)), "-0.50000");
  EXPECT_EQ(CorrelationField(R(0.998765)), " 0.99877");  // half up at the 5th decimal
  EXPECT_EQ(FixedPoint(2.01, 4, 2), "2.01");
  EXPECT_EQ(FixedPoint(2.10, 4, 2), "2.10");
  EXPECT_EQ(FixedPoint(R(-0.125), 1, 2), "-0.13");   // half up on the magnitude
  EXPECT_EQ(FixedPoint(R(12345.5), 4, 0), "12346");  // wider than asked when needed
  EXPECT_EQ(FixedPoint(R(0.004), 6, 2), "  0.00");
  EXPECT_EQ(FixedPoint(R(0.005), 6, 2), "  0.01");
  // The carry adds an integer digit, and the result just fills the six columns.
  EXPECT_EQ(FixedPoint(R(99.996), 6, 2), "100.00");
  EXPECT_EQ(PointNumberField(7), "  7");
  EXPECT_EQ(PointNumberField(300), "300");
  EXPECT_EQ(WholeNumber(-3), "-3");
  EXPECT_EQ(WholeNumber(13), "13");
}

}  // namespace
}  // namespace kurvato

namespace kurvato {
namespace {

// The exponent form from the whole exact expansion, rounded half up by hand:
// the reference the fast form must agree with.
std::string ReferenceExponentForm(double v, int digits, int exponentDigits) {
  char buf[300];
  // The lowest bit of a Real is at least 2^-167, which needs about 130 significant digits at most,
  // so 200 leave nothing rounded by printf.
  std::snprintf(buf, sizeof buf, "%.199e", v < 0 ? -v : v);  // exact for a Real
  std::string all;
  int exp = 0;
  for (const char* p = buf; *p; ++p) {
    if (*p == 'e') {
      exp = std::atoi(p + 1);
      break;
    }
    // Keeping digits alone drops the sign and the decimal point.
    if (*p >= '0' && *p <= '9') all.push_back(*p);
  }
  std::string kept = all.substr(0, static_cast<std::size_t>(digits));
  // The expansion is exact, so the first dropped digit alone decides half up; nothing after it
  // matters.
  if (v != 0 && all[static_cast<std::size_t>(digits)] >= '5') {
    int i = digits - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
      kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      // All kept digits were nines: 99999 has become 00000, turns into 10000 here, and the
      // exponent grows by one.
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exp;
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  if (v == 0) exp = 0;
  std::string e = std::to_string(exp < 0 ? -exp : exp);
  while (static_cast<int>(e.size()) < exponentDigits) e.insert(e.begin(), '0');
  // The sign comes from a comparison, so a negative zero gets a blank.
  return std::string(v < 0 ? "-" : " ") + kept[0] + "." + kept.substr(1) + "E" +
         (exp < 0 ? "-" : "+") + e;
}

// Random Reals of every scale, and (every other one) values with few
// significant bits, where the digit after the last one kept is often a 5.
Real RandomValue(std::mt19937_64& gen, int i) {
  double v = std::ldexp(static_cast<double>((gen() >> 24) | (1ULL << 39)),
                        static_cast<int>(gen() % 240) - 160);
  if (i % 2) v = static_cast<double>(gen() % 2000000) / 1024.0;
  return Real::FromDouble(gen() % 2 ? -v : v);
}

TEST(NumberForms, ExponentFormAgreesWithTheExactExpansion) {
  std::mt19937_64 gen(5);
  for (int i = 0; i < 20000; ++i) {
    Real r = RandomValue(gen, i);
    for (auto [d, w] : {std::pair{11, 2}, std::pair{15, 4}, std::pair{5, 2}, std::pair{3, 4}}) {
      ASSERT_EQ(ExponentForm(r, d, w), ReferenceExponentForm(r.ToDouble(), d, w))
          << std::hexfloat << r.ToDouble();
    }
  }
}

// Where the first digit moves and where rounding carries into a new one: the
// Reals next to each power of ten and to each 9.99...95 of the field's digits.
TEST(NumberForms, ExponentFormAtPowersOfTenAndCarries) {
  for (int k = -38; k <= 38; ++k) {
    for (double base : {1.0, 9.99999999995, 9.99999999999995, 9.9995, 9.995}) {
      const double centre = base * std::pow(10.0, k);
      if (centre > Real::Max().ToDouble() || centre < Real::MinPositive().ToDouble()) continue;
      Real r = Real::FromDouble(centre);
      const double ulp = std::ldexp(1.0, std::ilogb(r.ToDouble()) - 39);
      for (int step = -3; step <= 3; ++step) {
        const double v = r.ToDouble() + step * ulp;
        if (v > Real::Max().ToDouble()) continue;
        Real near = Real::FromDouble(v);
        for (auto [d, w] : {std::pair{11, 2}, std::pair{15, 4}, std::pair{5, 2}, std::pair{3, 4}}) {
          ASSERT_EQ(ExponentForm(near, d, w), ReferenceExponentForm(near.ToDouble(), d, w))
              << std::hexfloat << near.ToDouble();
          ASSERT_EQ(ExponentForm(-near, d, w), ReferenceExponentForm(-near.ToDouble(), d, w));
        }
      }
    }
  }
}

// Fixed point from the whole exact expansion, rounded half up by hand.
std::string ReferenceFixedPoint(double v, int width, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.250f", v < 0 ? -v : v);  // exact for a Real
  std::string all(buf);
  const std::size_t point = all.find('.');
  std::string whole = all.substr(0, point), fraction = all.substr(point + 1);
  std::string kept = whole + fraction.substr(0, static_cast<std::size_t>(decimals));
  if (fraction[static_cast<std::size_t>(decimals)] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
      kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  std::string text = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) text += "." + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
  if (v < 0) text.insert(0, "-");
  while (static_cast<int>(text.size()) < width) text.insert(0, " ");
  return text;
}

TEST(NumberForms, FixedPointAgreesWithTheExactExpansion) {
  std::mt19937_64 gen(9);
  for (int i = 0; i < 20000; ++i) {
    Real r = RandomValue(gen, i);
    const int decimals = static_cast<int>(gen() % 7);
    ASSERT_EQ(FixedPoint(r, 8, decimals), ReferenceFixedPoint(r.ToDouble(), 8, decimals))
        << std::hexfloat << r.ToDouble() << " " << decimals;
  }
}

}  // namespace
}  // namespace kurvato
