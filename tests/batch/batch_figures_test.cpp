// What a batch fit writes beyond the report: an order scan for --order N-M
// or all, the true digits for --digits, the plain-X coefficients in every
// JSON object and the expression for --expr.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "batch/batch_fit.h"
#include "core/number_forms.h"
#include "formats/figures_json.h"
#include "formats/fit_json.h"
#include "formats/order_scan_lines.h"
#include "numerics/exact_fit.h"
#include "numerics/fit_bands.h"
#include "numerics/least_squares_reference.h"
#include "numerics/manual_interpolate.h"
#include "numerics/order_scan.h"
#include "numerics/plain_x_coefficients.h"
#include "numerics/point_order.h"
#include "numerics/true_digits.h"
#include "support/builds.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;

const std::string kNoisy = std::string(KURVATO_SOURCE_DIR) + "/share/samples/NOISY.DAT";
const std::string kRocket = std::string(KURVATO_SOURCE_DIR) + "/share/samples/ROCKET.DAT";

struct Written {
  int status;
  std::string out, err;
};

Written Fit(const Build& build, BatchFitRequest request) {
  std::ostringstream out, err;
  int status = BatchFit(build, request, out, err);
  return {status, out.str(), err.str()};
}

BatchFitRequest Request(const std::string& file, int order) {
  BatchFitRequest r;
  r.file = file;
  r.order = order;
  return r;
}

BatchFitRequest Scan(const std::string& file, int first, int last) {
  BatchFitRequest r = Request(file, first);
  r.scan = true;
  r.lastOrder = last;
  return r;
}

// The points sorted as the batch fit sorts them.
testing::PointSet Sorted(const std::string& path) {
  testing::PointSet p = testing::ReadPointRows(path);
  SortPoints(p.X, p.Fx, p.N);
  return p;
}

TEST(BatchScan, WritesTheTableOfTheOrdersAsked) {
  testing::PointSet noisy = Sorted(kNoisy);
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    const struct { int first, last, expectedLast; } cases[] = {{1, 0, 14}, {2, 4, 4}, {6, 6, 6}};
    for (const auto& tc : cases) {
      Written r = Fit(b.build(), Scan(kNoisy, tc.first, tc.last));
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      std::string expected;
      OrderScan scan = ScanOrders(b.build(), noisy.X, noisy.Fx, noisy.N, tc.first, tc.expectedLast);
      for (const std::string& line : OrderScanLines(scan, noisy.N)) expected += line + "\n";
      EXPECT_EQ(r.out, expected);
    }
  }
}

TEST(BatchScan, JsonHoldsEveryOrderAndTheRecommendation) {
  Written r = Fit(SoftwareRealBuild(), [] {
    BatchFitRequest s = Scan(kNoisy, 1, 0);
    s.json = true;
    return s;
  }());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\n  \"program\": \"kurvato\",\n  \"version\": \"2.10\",\n"
                        "  \"points\": 60,\n  \"orders\": [\n    {\"order\": 1, ",
                        0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("\n    {\"order\": 14, \"status\": \"refused\", \"refusal\": \"Error: "
                       "LsqFit of order 14 lost all accuracy, use lower order...aborting\""),
            std::string::npos);
  EXPECT_NE(r.out.find("\n  ],\n  \"recommended\": 5,\n  \"rule\": \"the lowest BIC"),
            std::string::npos)
      << r.out;
  const std::string end = "(an exact fit first)\"\n}\n";
  EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
}

// Orders the points do not allow are wrong usage, as for one order; all
// stops where the points do.
TEST(BatchScan, OrdersBeyondThePoints) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "five.dat", "5\nfive\n1 1 2\n2 2 3\n3 3 5\n4 4 4\n5 5 7\n");
  Written beyond = Fit(SoftwareRealBuild(), Scan(dir / "five.dat", 2, 5));
  EXPECT_EQ(beyond.status, 2);
  EXPECT_EQ(beyond.err, "kurvato: --order must be 1 to 4 for 5 points\n");
  EXPECT_EQ(beyond.out, "");
  Written all = Fit(SoftwareRealBuild(), Scan(dir / "five.dat", 1, 0));
  EXPECT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("\n    4 fitted "), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("\n    5 "), std::string::npos) << all.out;
}

TEST(BatchFigures, PlainXInEveryJsonObjectAndDigitsWhenAsked) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::PointSet noisy = Sorted(kNoisy);
    PolynomialFit fit = FitPolynomial(b.build(), noisy.X, noisy.Fx, noisy.N, 9);
    ExactFit exact = FitExactly(noisy.X, noisy.Fx, noisy.N, 9, fit.result.Xavg, fit.result.Favg);
    const std::string polyX =
        "  \"poly_x\": " + JsonDoubles(PlainXCoefficients(fit.result)) + ",\n";
    const std::string digits =
        "  \"digits\": " + JsonWholeNumbers(CoefficientTrueDigits(b.build(), fit.result, exact)) +
        ",\n";

    BatchFitRequest json = Request(kNoisy, 8);
    json.json = true;
    Written plain = Fit(b.build(), json);
    EXPECT_NE(plain.out.find("  \"correlation\": "), std::string::npos);
    EXPECT_NE(plain.out.find(polyX + "  \"rows\": [\n"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("\"digits\""), std::string::npos);

    json.digits = true;
    Written withDigits = Fit(b.build(), json);
    EXPECT_NE(withDigits.out.find(polyX + digits + "  \"rows\": [\n"), std::string::npos)
        << withDigits.out;

    BatchFitRequest text = Request(kNoisy, 8);
    text.digits = true;
    Written report = Fit(b.build(), text);
    EXPECT_EQ(report.out.substr(report.out.size() - 42),
              "\nTrue digits of A1..A9: 2 1 2 1 1 2 2 1 1\n");
  }
}

// Three distinct X for four terms: the program's solver finds a fit, but
// the exact problem has no unique solution to measure its digits by.
TEST(BatchFigures, NoDigitsWithoutAUniqueSolution) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "dup.dat",
                          "6\ndoubled\n1 1 1\n2 1 1\n3 2 4.5\n4 2 4.5\n5 3 9\n6 3 9\n");
  BatchFitRequest r = Request(dir / "dup.dat", 3);
  r.digits = true;
  Written text = Fit(SoftwareRealBuild(), r);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\nTrue digits: none (no unique least-squares solution)\n"),
            std::string::npos)
      << text.out;
  r.json = true;
  EXPECT_NE(Fit(SoftwareRealBuild(), r).out.find("  \"digits\": null,\n"), std::string::npos);
}

TEST(BatchFigures, TheExpressionInPlaceOfTheReportOrInTheJson) {
  testing::PointSet rocket = Sorted(kRocket);
  PolynomialFit fit = FitPolynomial(CoprocessorBuild(), rocket.X, rocket.Fx, rocket.N, 3);
  const std::string line =
      FitExpression(fit.result, CoprocessorBuild(), ExpressionLanguage::kSpreadsheet);
  BatchFitRequest r = Request(kRocket, 2);
  r.expression = ExpressionLanguage::kSpreadsheet;
  Written text = Fit(CoprocessorBuild(), r);
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, line + "\n");
  r.json = true;
  Written json = Fit(CoprocessorBuild(), r);
  EXPECT_NE(json.out.find("  \"expression\": \"" + line + "\",\n  \"rows\": [\n"),
            std::string::npos)
      << json.out;
}

TEST(ParseAtValues, CommaSeparatedNumbersByTheProgramsRules) {
  const Build& build = SoftwareRealBuild();
  std::optional<std::vector<Real>> at = ParseAtValues("4,-1.5E2,0", build);
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, (std::vector<Real>{Real::FromInt(4), Real::FromInt(-150), Real()}));
  for (const char* wrong : {"", "4,", ",4", "4;5", "1.", "1,x", "1E99"}) {
    EXPECT_FALSE(ParseAtValues(wrong, build)) << wrong;
  }
}

// At each X: the value Interpolate gives, and in the JSON the bands of the
// exact solution at the level asked for.
TEST(BatchFigures, BandsAtEachXInTheJson) {
  testing::PointSet rocket = Sorted(kRocket);
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    PolynomialFit fit = FitPolynomial(b.build(), rocket.X, rocket.Fx, rocket.N, 3);
    ExactFit exact = FitExactly(rocket.X, rocket.Fx, rocket.N, 3, fit.result.Xavg, fit.result.Favg);
    BatchFitRequest r = Request(kRocket, 2);
    r.at = {Real::FromInt(4), Real::FromDouble(8.5), Real::FromDouble(1e30)};
    r.level = 0.99;
    Written text = Fit(b.build(), r);
    const std::string f4 = RealField(InterpolatedValue(fit.result, r.at[0]), b.build());
    const std::string f85 = RealField(InterpolatedValue(fit.result, r.at[1]), b.build());
    EXPECT_NE(text.out.find("\nF(X) = " + f4 + "\nF(X) = " + f85 +
                            "\nF(X) is too large for a real number\n"),
              std::string::npos)
        << text.out;
    r.json = true;
    Written json = Fit(b.build(), r);
    std::string at = "  \"level\": 0.99,\n  \"at\": [";
    for (std::size_t i = 0; i < 3; ++i) {
      std::optional<BandHalfWidths> w = BandsAt(exact, r.at[i], 0.99);
      ASSERT_TRUE(w);
      at += std::string(i > 0 ? ", " : "") + "{\"x\": " + JsonReal(r.at[i], b.build()) +
            ", \"f\": " +
            (i < 2 ? JsonReal(InterpolatedValue(fit.result, r.at[i]), b.build()) : "null") +
            ", \"confidence\": " + JsonDouble(w->confidence) +
            ", \"prediction\": " + JsonDouble(w->prediction) + "}";
    }
    EXPECT_NE(json.out.find(at + "],\n  \"rows\": [\n"), std::string::npos) << json.out;
  }
}

}  // namespace
}  // namespace kurvato
