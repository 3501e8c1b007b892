#include "formats/fit_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/straight_line_fit.h"

namespace kurvato {
namespace {

using testing::FillStraightLine;

std::string Json(const Workspace& ws, const Build& build) {
  std::string out;
  AppendFitJson(out, ws, build, JsonLayout::kIndented);
  return out;
}

// The whole object for F = 2 + 3X: the report's digits without their padding,
// the calculated values and residuals in data units (times Favg = 8).
TEST(FitJson, TheWholeObject) {
  Workspace ws;
  FillStraightLine(ws);
  EXPECT_EQ(Json(ws, SoftwareRealBuild()),
            "{\n"
            "  \"program\": \"kurvato\",\n"
            "  \"version\": \"2.10\",\n"
            "  \"points\": 3,\n"
            "  \"order\": 1,\n"
            "  \"xavg\": 2.0000000000E+00,\n"
            "  \"favg\": 8.0000000000E+00,\n"
            "  \"coefficients\": [2.5000000000E-01, 7.5000000000E-01],\n"
            "  \"errors\": [9.0949470177E-13, 0.0000000000E+00],\n"
            "  \"correlation\": 1.0000000000E+00,\n"
            "  \"rows\": [\n"
            "    {\"x\": 1.0000000000E+00, \"f\": 5.0000000000E+00, \"fcalc\": 5.0000000000E+00, "
            "\"resid\": 1.2500000000E-01},\n"
            "    {\"x\": 2.0000000000E+00, \"f\": 8.0000000000E+00, \"fcalc\": 8.0000000000E+00, "
            "\"resid\": -2.5000000000E-01},\n"
            "    {\"x\": 3.0000000000E+00, \"f\": 1.1000000000E+01, \"fcalc\": 1.1000000000E+01, "
            "\"resid\": 1.2500000000E-01}\n"
            "  ]\n"
            "}\n");
}

// Where the report shows a field of stars the object holds null, and goes on.
TEST(FitJson, AValueBeyondTheRealRangeIsNull) {
  Workspace ws;
  FillStraightLine(ws);
  ws.Favg = Real::Exact(std::ldexp(1.0, 100));
  ws.FCalc[2] = Real::Exact(std::ldexp(1.0, 100));
  const std::string json = Json(ws, CoprocessorBuild());
  EXPECT_NE(json.find("\"fcalc\": null, \"resid\": -3.96140812571322E+0028}"), std::string::npos)
      << json;
  EXPECT_EQ(json.rfind("{\n  \"program\": \"kurvato87\",\n  \"version\": \"2.01\",\n", 0), 0u);
  EXPECT_EQ(json.substr(json.size() - 6), "  ]\n}\n");
}

}  // namespace
}  // namespace kurvato
