// An order scan written out: the text table, the JSON of its orders, and the
// JSON forms of the new figures.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/figures_json.h"
#include "formats/order_scan_json.h"
#include "formats/order_scan_lines.h"

namespace kurvato {
namespace {

TEST(FiguresJson, ShortestRoundTripAndNull) {
  EXPECT_EQ(JsonDouble(12.5), "12.5");
  EXPECT_EQ(JsonDouble(0.1), "0.1");
  EXPECT_EQ(JsonDouble(1e-7), "1e-07");
  EXPECT_EQ(JsonDouble(-3.0000000000000004), "-3.0000000000000004");
  EXPECT_EQ(JsonDouble(1e300), "1e+300");
  EXPECT_EQ(JsonDouble(std::nullopt), "null");
  EXPECT_EQ(JsonDouble(INFINITY), "null");
  EXPECT_EQ(JsonDoubles({1.5, std::nullopt, -2.0}), "[1.5, null, -2]");
  EXPECT_EQ(JsonDoubles({}), "[]");
  EXPECT_EQ(JsonWholeNumbers({11, 2, 0}), "[11, 2, 0]");
}

// Fitted, at the CAUTION limit, refused, and without a unique solution.
OrderScan Scan() {
  OrderScan scan;
  OrderScanEntry fitted;
  fitted.order = 1;
  FitStatistics s;
  s.RSS = 12.25;
  s.residualSD = 0.8;
  s.rSquared = 0.9876543212;
  s.adjustedRSquared = 0.98;
  s.AICc = 81.25;
  s.BIC = -1234.56789;
  fitted.statistics = s;
  fitted.leastTrueDigits = 10;
  OrderScanEntry caution = fitted;
  caution.order = 2;
  caution.outcome.cautionTerm = 3;
  caution.statistics->AICc.reset();
  caution.leastTrueDigits = 0;
  OrderScanEntry refused;
  refused.order = 12;
  refused.outcome = FitOutcome{FitRefusal::kLostAccuracy};
  OrderScanEntry unsolved;
  unsolved.order = 3;
  scan.orders = {fitted, caution, unsolved, refused};
  scan.recommended = 1;
  return scan;
}

TEST(OrderScanLines, ATableWithALinePerOrder) {
  const std::vector<std::string> expected{
      "Order scan of 20 points: figures of each order's exact least-squares solution",
      "order status         RSS          s      R^2  adj R^2      AICc       BIC digits",
      "    1 fitted  1.2250e+01 8.0000e-01 0.987654 0.980000     81.25  -1234.57     10",
      "    2 caution 1.2250e+01 8.0000e-01 0.987654 0.980000         -  -1234.57      0",
      "    3 fitted  no unique least-squares solution (too few distinct X)",
      "   12 refused Error: LsqFit of order 12 lost all accuracy, use lower order...aborting",
      "Recommended order: 1 (the lowest BIC among the orders fitted without refusal",
      "that leave a degree of freedom and whose every coefficient keeps at least 2 true",
      "digits (an exact fit first))"};
  EXPECT_EQ(OrderScanLines(Scan(), 20), expected);
  OrderScan none = Scan();
  none.recommended.reset();
  std::vector<std::string> lines = OrderScanLines(none, 20);
  EXPECT_EQ(lines[lines.size() - 3],
            "Recommended order: none (the lowest BIC among the orders fitted without refusal");
}

TEST(OrderScanJson, EveryMemberInEveryOrder) {
  EXPECT_EQ(
      JsonOrders(Scan()),
      "[{\"order\": 1, \"status\": \"fitted\", \"refusal\": null, \"rss\": 12.25, "
      "\"residual_sd\": 0.8, \"r_squared\": 0.9876543212, \"adjusted_r_squared\": 0.98, "
      "\"aicc\": 81.25, \"bic\": -1234.56789, \"least_digits\": 10}, "
      "{\"order\": 2, \"status\": \"caution\", \"refusal\": null, \"rss\": 12.25, "
      "\"residual_sd\": 0.8, \"r_squared\": 0.9876543212, \"adjusted_r_squared\": 0.98, "
      "\"aicc\": null, \"bic\": -1234.56789, \"least_digits\": 0}, "
      "{\"order\": 3, \"status\": \"fitted\", \"refusal\": null, \"rss\": null, "
      "\"residual_sd\": null, \"r_squared\": null, \"adjusted_r_squared\": null, "
      "\"aicc\": null, \"bic\": null, \"least_digits\": null}, "
      "{\"order\": 12, \"status\": \"refused\", \"refusal\": \"Error: LsqFit of order 12 "
      "lost all accuracy, use lower order...aborting\", \"rss\": null, \"residual_sd\": null, "
      "\"r_squared\": null, \"adjusted_r_squared\": null, \"aicc\": null, \"bic\": null, "
      "\"least_digits\": null}]");
  EXPECT_EQ(JsonRecommended(Scan()), "1");
  EXPECT_EQ(JsonRecommended(OrderScan{}), "null");
  EXPECT_EQ(JsonOrders(OrderScan{}), "[]");
}

TEST(OrderScanJson, TheWholeObjectIndentedOrOnOneLine) {
  OrderScan scan = Scan();
  scan.orders.resize(2);
  const std::vector<std::string> orders = JsonOrderObjects(scan);
  const std::string tail =
      "\"recommended\": 1, \"rule\": \"" + std::string(kRecommendationRule) + "\"";
  std::string indented;
  AppendOrderScanJson(indented, scan, 20, CoprocessorBuild(), JsonLayout::kIndented);
  EXPECT_EQ(indented,
            "{\n  \"program\": \"kurvato87\",\n  \"version\": \"2.01\",\n"
            "  \"points\": 20,\n  \"orders\": [\n    " +
                orders[0] + ",\n    " + orders[1] +
                "\n  ],\n  \"recommended\": 1,\n  \"rule\": \"" + std::string(kRecommendationRule) +
                "\"\n}\n");
  std::string line;
  AppendOrderScanJson(line, scan, 20, SoftwareRealBuild(), JsonLayout::kOneLine,
                      {{"file", "\"a.dat\""}});
  EXPECT_EQ(line,
            "{\"file\": \"a.dat\", \"program\": \"kurvato\", \"version\": \"2.10\", "
            "\"points\": 20, \"orders\": [" +
                orders[0] + ", " + orders[1] + "], " + tail + "}");
  std::string none;
  AppendOrderScanJson(none, OrderScan{}, 1, SoftwareRealBuild(), JsonLayout::kIndented);
  EXPECT_NE(none.find("  \"orders\": [],\n  \"recommended\": null,\n"), std::string::npos) << none;
}

}  // namespace
}  // namespace kurvato
