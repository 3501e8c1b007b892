#include "commands/zap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_ends/headless/key_script.h"
#include "support/point_scripts.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::kThreeTypedPoints;
using testing::Scenario;

constexpr const char* kPrompt = "Enter number of points for moving average smoothing: ";

PointArray Array(const std::vector<double>& values) {
  PointArray a;
  for (std::size_t i = 0; i < values.size(); ++i) {
    a[static_cast<int>(i + 1)] = Real::FromDouble(values[i]);
  }
  return a;
}

// The answer stays on the prompt's row, and one empty line follows.
TEST(ZapCommand, AnAcceptedOrderSmoothsAndLeavesOneEmptyLine) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    PointArray a = Array({1, 2, 3, 4, 5});
    sc.Type("5{Enter}");
    SmoothPoints(sc.session(), 5, a);
    EXPECT_EQ(a[1], Real::FromInt(2));
    EXPECT_EQ(sc.Row(1), kPrompt + std::string("5"));
    EXPECT_EQ(sc.Row(2), "");
    EXPECT_EQ(sc.pc().console.WhereY(), 3);
    EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
  }
}

// Orders outside 3..N or even: two bells, the bound shown for two seconds in
// the prompt's place, then the prompt again on the same row.
TEST(ZapCommand, RefusedOrdersShowTheBound) {
  const struct {
    int n;
    const char* order;
  } cases[] = {{5, "4"}, {5, "1"}, {5, "-3"}, {5, "7"}, {2, "3"}, {1, "3"}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string("N ") + std::to_string(tc.n) + " order " + tc.order);
    testing::Scenario sc(SoftwareRealBuild());
    Console& con = sc.pc().console;
    con.GotoXY(1, 4);
    std::vector<std::string> shown;
    sc.frontEnd().onDelay = [&](Pc&, int ms) {
      shown.push_back(std::to_string(ms) + "|" + sc.Row(4) + "|" + std::to_string(con.WhereY()));
    };
    PointArray a = Array({1, 2, 3, 4, 5});
    PointArray before = a;
    sc.Type(std::string(tc.order) + "{Enter}0{Enter}");
    SmoothPoints(sc.session(), static_cast<std::int16_t>(tc.n), a);
    std::string bound =
        "Smoothing order must be an odd integer <=  " + std::to_string(tc.n) + " and => 3";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "2000|" + bound + "|4");
    EXPECT_EQ(sc.frontEnd().Bells(), 2);
    EXPECT_EQ(sc.Row(4), std::string(kPrompt) + "0") << sc.Dump();
    EXPECT_EQ(sc.Row(5), "");  // the order 0 writes nothing more
    EXPECT_EQ(a, before);
  }
}

TEST(ZapCommand, NotANumberBeepsWithoutTheBound) {
  testing::Scenario sc(CoprocessorBuild());
  int delays = 0;
  sc.frontEnd().onDelay = [&](Pc&, int) { ++delays; };
  PointArray a = Array({1, 2, 3});
  sc.Type("abc{Enter}0{Enter}");
  SmoothPoints(sc.session(), 3, a);
  EXPECT_EQ(delays, 0);
  EXPECT_EQ(sc.frontEnd().Bells(), 2);
  // The prompt is written again over the old answer.
  EXPECT_EQ(sc.Row(1), std::string(kPrompt) + "0bc") << sc.Dump();
  EXPECT_EQ(a, Array({1, 2, 3}));
}

// Both coordinates smoothed from one typed line: the second prompt takes the
// number the first one left, without waiting for a new line.
TEST(ZapCommand, SecondOrderComesFromTheSameLine) {
  testing::Scenario sc(SoftwareRealBuild());
  std::vector<double> squares{1, 4, 9, 16, 25, 36, 49, 64, 81};
  PointArray f = Array(squares), x = Array(squares);
  sc.Type("5 7{Enter}");
  SmoothPoints(sc.session(), 9, f);
  std::int64_t waits = sc.frontEnd().Waits();
  SmoothPoints(sc.session(), 9, x);
  EXPECT_EQ(sc.frontEnd().Waits(), waits);
  EXPECT_NEAR(f[4].ToDouble(), 18, 1e-10);  // 5-point window: 16 + 2
  EXPECT_NEAR(x[4].ToDouble(), 20, 1e-10);  // 7-point window: 16 + 4
}

TEST(ZapCommand, OverflowSaysTheDataAreUnchanged) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    testing::Scenario sc(b.build());
    PointArray a = Array({1, 2, 3});
    a[1] = a[2] = a[3] = Real::Max();
    PointArray before = a;
    sc.Type("3{Enter}");
    SmoothPoints(sc.session(), 3, a);
    EXPECT_EQ(a, before);
    EXPECT_EQ(sc.Row(2), "Error: number too large while smoothing, data unchanged");
  }
}

TEST(Zap, RefusedAnswersBeepAndAskAgain) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kThreeTypedPoints) + "Zqn");
  EXPECT_EQ(sc.Row(1), "Smooth X, F(X), Both, or None? N") << sc.Dump();
  EXPECT_EQ(sc.Row(2), "");
  EXPECT_EQ(sc.Row(3), "");
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
  EXPECT_GE(sc.frontEnd().Bells(), 2);
  EXPECT_FALSE(sc.ScreenHas("Smoothing")) << "N smooths nothing" << sc.Dump();
}

}  // namespace
}  // namespace kurvato
