/*
 * Pins the exact text of number output, blanks included: reals in scientific fields, correlations,
 * fixed-point values and whole numbers. The build passed to a scientific formatter chooses how
 * many mantissa and exponent digits appear, so one stored value is checked against both layouts.
 */
#include "shell/number_forms.h"

#include <gtest/gtest.h>

#include "shell/number_reader.h"

namespace kurvato {
namespace {

Real R(double d) {
  return Real::FromDouble(d);
}

// The number in a field's name counts mantissa digits. The software build writes a two-digit
// exponent and the coprocessor build a four-digit one, so with fewer mantissa digits both short
// fields come to 11 characters.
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
    // Parsed once, under the coprocessor build, so all four fields format the same Real.
    // 9.99999999999 is held as about 9.99999999998545, which rounds up to 10 at 11 digits but not
    // at 15.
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
  // 0.004 is under half a hundredth and drops to 0.00, 0.005 goes up; both are padded to width 6.
  EXPECT_EQ(FixedPoint(R(0.004), 6, 2), "  0.00");
  EXPECT_EQ(FixedPoint(R(0.005), 6, 2), "  0.01");
  EXPECT_EQ(FixedPoint(R(99.996), 6, 2), "100.00");
  EXPECT_EQ(PointNumberField(7), "  7");
  EXPECT_EQ(PointNumberField(300), "300");
  EXPECT_EQ(WholeNumber(-3), "-3");
  EXPECT_EQ(WholeNumber(13), "13");
}

}  // namespace
}  // namespace kurvato
