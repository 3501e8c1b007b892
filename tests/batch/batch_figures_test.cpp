// What a batch fit writes beyond the report: an order scan for --order N-M
// or all, the true digits for --digits, the plain-X coefficients in every
// JSON object and the expression for --expr.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_fit.h"
#include "core/number_forms.h"
#include "formats/figures_json.h"
#include "formats/fit_json.h"
#include "formats/interpolation_line.h"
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

Written Fit(const Build& build, const BatchRequest& request) {
  Written w{0, "", ""};
  BatchStreams streams{[] { return StandardInput{}; },
                       [&](std::string_view text) {
                         w.out += text;
                         return true;
                       },
                       [&](std::string_view text) { w.err += text; }};
  w.status = BatchFit(build, request, streams);
  return w;
}

BatchRequest Request(const std::string& file, int order) {
  BatchRequest r;
  r.files = {file};
  r.order = order;
  return r;
}

BatchRequest Scan(const std::string& file, int first, int last) {
  BatchRequest r = Request(file, first);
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
    BatchRequest s = Scan(kNoisy, 1, 0);
    s.output = BatchOutput::kJson;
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

    BatchRequest json = Request(kNoisy, 8);
    json.output = BatchOutput::kJson;
    Written plain = Fit(b.build(), json);
    EXPECT_NE(plain.out.find("  \"correlation\": "), std::string::npos);
    EXPECT_NE(plain.out.find(polyX + "  \"rows\": [\n"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("\"digits\""), std::string::npos);

    json.digits = true;
    Written withDigits = Fit(b.build(), json);
    EXPECT_NE(withDigits.out.find(polyX + digits + "  \"rows\": [\n"), std::string::npos)
        << withDigits.out;

    BatchRequest text = Request(kNoisy, 8);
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
  BatchRequest r = Request(dir / "dup.dat", 3);
  r.digits = true;
  Written text = Fit(SoftwareRealBuild(), r);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\nTrue digits: none (no unique least-squares solution)\n"),
            std::string::npos)
      << text.out;
  r.output = BatchOutput::kJson;
  EXPECT_NE(Fit(SoftwareRealBuild(), r).out.find("  \"digits\": null,\n"), std::string::npos);
}

TEST(BatchFigures, TheExpressionInPlaceOfTheReportOrInTheJson) {
  testing::PointSet rocket = Sorted(kRocket);
  PolynomialFit fit = FitPolynomial(CoprocessorBuild(), rocket.X, rocket.Fx, rocket.N, 3);
  const std::string line =
      FitExpression(fit.result, CoprocessorBuild(), ExpressionLanguage::kSpreadsheet);
  BatchRequest r = Request(kRocket, 2);
  r.expression = ExpressionLanguage::kSpreadsheet;
  Written text = Fit(CoprocessorBuild(), r);
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, line + "\n");
  r.output = BatchOutput::kJson;
  Written json = Fit(CoprocessorBuild(), r);
  EXPECT_NE(json.out.find("  \"expression\": \"" + line + "\",\n  \"rows\": [\n"),
            std::string::npos)
      << json.out;
}

// At each X: the value Interpolate gives, and in the JSON the bands of the
// exact solution at the level asked for.
TEST(BatchFigures, BandsAtEachXInTheJson) {
  testing::PointSet rocket = Sorted(kRocket);
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    PolynomialFit fit = FitPolynomial(b.build(), rocket.X, rocket.Fx, rocket.N, 3);
    ExactFit exact = FitExactly(rocket.X, rocket.Fx, rocket.N, 3, fit.result.Xavg, fit.result.Favg);
    BatchRequest r = Request(kRocket, 2);
    r.at = {Real::FromInt(4), Real::FromDouble(8.5), Real::FromDouble(1e30)};
    r.level = 0.99;
    Written text = Fit(b.build(), r);
    std::string lines;
    for (Real X : r.at) lines += "\n" + InterpolationLine(FitValueAt(fit.result, X), b.build());
    EXPECT_EQ(text.out.substr(text.out.size() - lines.size() - 1), lines + "\n");
    EXPECT_NE(lines.find("F(X) is too large for a real number"), std::string::npos);
    EXPECT_EQ(text.out.find("confidence"), std::string::npos);
    r.output = BatchOutput::kJson;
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

// Several files: a scan's JSON line carries the file and its status
// "scanned"; a text scan follows the line that names its file.
TEST(BatchScan, OneLinePerFileInJsonLines) {
  BatchRequest r = Scan(kNoisy, 1, 3);
  r.files = {kNoisy, kRocket, "gone"};
  r.output = BatchOutput::kJsonLines;
  Written w = Fit(SoftwareRealBuild(), r);
  EXPECT_EQ(w.status, 1);  // the file that is not there
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < w.out.size();) {
    std::size_t end = w.out.find('\n', at);
    lines.push_back(w.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 3u) << w.out;
  EXPECT_EQ(lines[0].rfind("{\"file\": \"" + kNoisy +
                               "\", \"status\": \"scanned\", "
                               "\"program\": \"kurvato\", \"version\": \"2.10\", \"points\": 60, "
                               "\"orders\": [{\"order\": 1, ",
                           0),
            0u)
      << lines[0];
  EXPECT_NE(lines[1].find("\"recommended\": 2, "), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"status\": \"unreadable\""), std::string::npos) << lines[2];

  r.output = BatchOutput::kReport;
  r.files = {kRocket, kNoisy};
  Written text = Fit(SoftwareRealBuild(), r);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.rfind("Reading data from : " + kRocket + "\nOrder scan of 17 points", 0), 0u)
      << text.out;
  EXPECT_NE(text.out.find("\nReading data from : " + kNoisy + "\nOrder scan of 60 points"),
            std::string::npos);
}

}  // namespace
}  // namespace kurvato
