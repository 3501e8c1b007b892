#include "formats/report_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/builds.h"
#include "support/straight_line_fit.h"

namespace kurvato {
namespace {

using testing::FillStraightLine;
using testing::kBothBuilds;
using testing::kPointHeading;

Real R(double d) {
  return Real::Exact(d);
}

TEST(ReportLines, RowsAndCoefficientLinesInBothBuilds) {
  struct Case {
    const Build& build;
    std::size_t rowWidth;
    const char* row2;
    const char* a1;
    const char* xavg;
  };
  const Case cases[] = {
      {SoftwareRealBuild(), 71,
       "  2 2.0000000000E+00 8.0000000000E+00 8.0000000000E+00-2.5000000000E-01",
       "A1 =  2.5000000000E-01  9.0949470177E-13 Constant term",
       "Where Xn   = X/Xavg      and Xavg =  2.0000000000E+00"},
      {CoprocessorBuild(), 95,
       "  2 2.00000000000000E+0000 8.00000000000000E+0000 8.00000000000000E+0000"
       "-2.50000000000000E-0001",
       "A1 =  2.50000000000000E-0001  9.09494701772928E-0013 Constant term",
       "Where Xn   = X/Xavg      and Xavg =  2.00000000000000E+0000"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    FillStraightLine(ws);
    std::vector<std::string> lines = ReportLines(ws, c.build);
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[8], kPointHeading) << "the header is the same in both builds";
    for (int i = 9; i <= 11; ++i) EXPECT_EQ(lines[i].size(), c.rowWidth) << c.build.programName;
    EXPECT_EQ(lines[10], c.row2);
    EXPECT_EQ(lines[14], c.a1);
    EXPECT_EQ(lines[19], c.xavg);
  }
}

TEST(ReportLines, CalculatedValuesAreRealProductsWithFavg) {
  // (1 + 2^-39) * 1.125 = 1.125 + 2^-39 + 2^-42 exactly; the 40-bit product
  // drops the 2^-42 that a double product would keep and kurvato87 would show.
  Workspace ws;
  FillStraightLine(ws);
  ws.Favg = R(1.125);
  ws.FCalc[1] = R(1 + std::ldexp(1.0, -39));
  ws.Resid[1] = R(-1 - std::ldexp(1.0, -39));
  std::vector<std::string> lines = ReportLines(ws, CoprocessorBuild());
  EXPECT_EQ(lines[9].substr(3 + 2 * 23), " 1.12500000000182E+0000-1.12500000000182E+0000");
}

TEST(ReportLines, AProductBeyondTheRealRangeFillsItsFieldWithStars) {
  for (const testing::BuildCase& b : kBothBuilds) {
    Workspace ws;
    FillStraightLine(ws);
    ws.Favg = R(std::ldexp(1.0, 100));
    ws.FCalc[2] = R(std::ldexp(1.0, 100));
    std::vector<std::string> lines = ReportLines(ws, b.build());
    auto width = static_cast<std::size_t>(b.build().RealFieldWidth());
    EXPECT_EQ(lines[10].substr(3 + 2 * width, width), std::string(width, '*')) << b.name;
    EXPECT_EQ(lines[10].size(), 3 + 4 * width) << b.name;
    ASSERT_EQ(lines.size(), 23u) << b.name << ": the report goes on after the stars";
    EXPECT_EQ(lines.back().substr(0, 26), "Correlation coefficient is") << b.name;
  }
}

}  // namespace
}  // namespace kurvato
