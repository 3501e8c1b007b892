// Keyboard entry, driven through the whole program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/point_scripts.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::AnswerStep;
using testing::AutomaticPoints;
using testing::ExpectPoints;
using testing::InputNoise;
using testing::InputNoises;
using testing::kBothBuilds;
using testing::Scenario;
using testing::WithNoiseBefore;

constexpr const char* kSequenceQuestion = "[A]utomatic=C/R, [M]anual point sequence, or [Q]uit!";

TEST(KbdInput, AutomaticSequenceOverwritesEachQuestion) {
  // Enter counts as A and a lower-case letter as its capital; the echo is the letter.
  for (const char* choice : {"A", "a", "{Enter}"}) {
    for (const auto& b : kBothBuilds) {
      SCOPED_TRACE(std::string(b.name) + " " + choice);
      Scenario sc(b.build());
      sc.Run(std::string("K") + choice + "1.5e3{Enter}-2{Enter}Y0.25{Enter}4{Enter}N");
      EXPECT_EQ(sc.Row(1), std::string(kSequenceQuestion) + " A") << sc.Dump();
      EXPECT_EQ(sc.Row(2), "Enter  X[1] = 1.5e3");
      EXPECT_EQ(sc.Row(3), "Enter Fx[1] = -2");
      EXPECT_EQ(sc.Row(4), "Enter  X[2] = 0.25");
      EXPECT_EQ(sc.Row(5), "Enter Fx[2] = 4");
      // The last question is deleted; an empty line stands before the total.
      EXPECT_EQ(sc.Row(6), "");
      EXPECT_EQ(sc.Row(7), "Total points entered = 2");
      EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
      EXPECT_EQ(sc.frontEnd().Bells(), 0);
      ExpectPoints(sc.ws(), {1500, 0.25}, {-2, 4});
    }
  }
}

TEST(KbdInput, RestOfTheTypedLineIsDiscarded) {
  Scenario sc(SoftwareRealBuild());
  sc.Run("KA1.5 abc{Enter}2 3 4{Enter}N");
  ExpectPoints(sc.ws(), {1.5}, {2});
  EXPECT_EQ(sc.frontEnd().Bells(), 0) << sc.Dump();
}

// Two columns pasted from a spreadsheet: X, a Tab, F(x) and a line end per
// row. Each row is a point; the key that begins the next row answers the
// question for more data.
TEST(KbdInput, PastedRowsOfTwoColumnsArePoints) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    Scenario sc(b.build());
    sc.Run("KA1{Tab}10{Enter}2.5{Tab}-20{Tab}ignored{Enter}-3{Tab}0.25{Enter}+0.5{Tab}1e3{Enter}N");
    ExpectPoints(sc.ws(), {1, 2.5, -3, 0.5}, {10, -20, 0.25, 1000});
    EXPECT_EQ(sc.frontEnd().Bells(), 0) << sc.Dump();
    EXPECT_EQ(sc.Row(2), "Enter  X[1] = 1 10");
    EXPECT_EQ(sc.Row(3), "Enter  X[2] = 2.5 -20 ignored");
    EXPECT_TRUE(sc.ScreenHas("Total points entered = 4"));
  }
  // While the question waits, a row's F(x) has no prompt of its own: the row
  // shows it.
  Scenario waiting(SoftwareRealBuild());
  waiting.Run("KA1{Tab}10{Enter}2{Tab}20{Enter}");
  EXPECT_EQ(waiting.Row(2), "Enter  X[1] = 1 10");
  EXPECT_EQ(waiting.Row(3), "Enter  X[2] = 2 20");
  EXPECT_EQ(waiting.Row(4), "Enter More Data Y/N?") << waiting.Dump();
  EXPECT_FALSE(waiting.ScreenHas("Enter Fx")) << waiting.Dump();
  // Rows from a spreadsheet that writes decimal commas: a comma between digits
  // is the decimal point where the row holds no period. Elsewhere the number
  // rules stay (a row with a period, a typed 1,5); a bad X in a row is asked
  // again, the rest of its line gone, and a bad F(x) too.
  const struct {
    const char* keys;
    std::vector<double> x, fx;
    int bells;
  } rows[] = {
      {"KA-3,5{Tab}15,56{Enter}2{Tab}1,25e2{Enter}N", {-3.5, 2}, {15.56, 125}, 0},
      {"KA1,5{Tab}2.5{Enter}1{Tab}2{Enter}N", {1}, {2}, 2},
      {"KA1,5 2{Enter}1{Enter}2{Enter}N", {1}, {2}, 2},
      {"KAx{Tab}10{Enter}1{Tab}y{Enter}2{Enter}N", {1}, {2}, 4},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.keys);
    Scenario sc(SoftwareRealBuild());
    sc.Run(r.keys);
    ExpectPoints(sc.ws(), r.x, r.fx);
    EXPECT_EQ(sc.frontEnd().Bells(), r.bells) << sc.Dump();
  }
  // After a typed line without a Tab the question ignores a digit as before.
  Scenario typed(SoftwareRealBuild());
  typed.Run("KA1 10{Enter}2{Enter}3N");
  ExpectPoints(typed.ws(), {1}, {2});
}

TEST(KbdInput, MoreDataQuestionIgnoresOtherKeysAndTakesEscapeAsNo) {
  Scenario sc(SoftwareRealBuild());
  sc.Run("KA1{Enter}2{Enter}x7{PgDn}{^Z}");
  EXPECT_EQ(sc.Row(4), "Enter More Data Y/N?") << sc.Dump();
  EXPECT_EQ(sc.Row(5), "");
  EXPECT_EQ(sc.frontEnd().Bells(), 0);

  Scenario esc(SoftwareRealBuild());
  esc.Run("KA1{Enter}2{Enter}x{Esc}");
  EXPECT_EQ(esc.Row(5), "Total points entered = 1") << esc.Dump();
  ExpectPoints(esc.ws(), {1}, {2});
}

TEST(KbdInput, AutomaticEntryEndsAtThreeHundredPointsEvenOnYes) {
  std::string keys = AutomaticPoints(300);
  keys.pop_back();  // the last answer, N

  // The question is still asked after the 300th point...
  Scenario asked(SoftwareRealBuild());
  asked.Run(keys);
  EXPECT_EQ(asked.Row(25), "Enter More Data Y/N?") << asked.Dump();
  EXPECT_FALSE(asked.ScreenHas("Total points entered"));

  // ...but even Y ends the entry.
  Scenario sc(SoftwareRealBuild());
  sc.Run(keys + "Y");
  EXPECT_TRUE(sc.ScreenHas("Total points entered = 300")) << sc.Dump();
  EXPECT_FALSE(sc.ScreenHas("Enter More Data"));
  EXPECT_FALSE(sc.ScreenHas("X[301]"));
  EXPECT_EQ(sc.ws().NumPoints, 300);
  EXPECT_TRUE(sc.ws().HaveData);
  EXPECT_EQ(sc.ws().X[300], Real::FromInt(300));
  EXPECT_EQ(sc.ws().Fx[300], Real::FromInt(3000));
  EXPECT_EQ(sc.ws().X[1], Real::FromInt(1));
}

TEST(KbdInput, ManualSequenceWarnsByCountsOnly) {
  struct Entry {
    int p;
    double x, fx;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<double> x, fx;  // the whole table afterwards
    int undefined;              // the warning's count, or -1 for no warning
  };
  const std::vector<double> zeros(299, 0.0);
  auto then = [](std::vector<double> v, double last) {
    v.push_back(last);
    return v;
  };
  const Case cases[] = {
      {"only point 5", {{5, 1, 2}}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 2}, 4},
      {"1, 2, 2", {{1, 1, 2}, {2, 3, 4}, {2, 5, 6}}, {1, 5}, {2, 6}, 1},
      {"1, 3, 3", {{1, 1, 2}, {3, 3, 4}, {3, 5, 6}}, {1, 0, 5}, {2, 0, 6}, -1},
      {"any order", {{3, 3, 30}, {1, 1, 10}, {2, 2, 20}}, {1, 2, 3}, {10, 20, 30}, -1},
      {"300 is the last point", {{300, 1, 2}}, then(zeros, 1), then(zeros, 2), 299},
      {"stopped at once", {}, {}, {}, -1},
  };
  for (const Case& c : cases) {
    for (const auto& b : kBothBuilds) {
      SCOPED_TRACE(std::string(b.name) + ": " + c.name);
      // Earlier data must be gone: every point not entered reads 0.
      std::string keys = AutomaticPoints(9) + "KM";
      for (const Entry& e : c.entries) {
        keys += std::to_string(e.p) + "{Enter}";
        keys += testing::ValueText(e.x) + "{Enter}" + testing::ValueText(e.fx) + "{Enter}";
      }
      Scenario sc(b.build());
      sc.Run(keys + "0{Enter}");
      EXPECT_EQ(sc.Row(1), std::string(kSequenceQuestion) + " M") << sc.Dump();
      EXPECT_EQ(sc.Row(2), "CAUTION: Points can be entered in any order 1,2,4,3,6,5....but");
      EXPECT_EQ(sc.Row(3), "make sure that all points between the first and last are input");
      EXPECT_EQ(sc.Row(4), "");
      EXPECT_EQ(sc.Row(5).rfind("Enter point number or 0 to stop: ", 0), 0u);
      int total = sc.FindRow("Total points entered = " + std::to_string(c.x.size()));
      ASSERT_NE(total, 0);
      EXPECT_EQ(sc.Row(total - 1), "");
      int warning = sc.FindRow("CAUTION: You have left");
      if (c.undefined < 0) {
        EXPECT_EQ(warning, 0);
      } else {
        ASSERT_NE(warning, 0);
        EXPECT_EQ(sc.Row(warning),
                  "CAUTION: You have left " + std::to_string(c.undefined) + " points undefined");
        EXPECT_EQ(sc.Row(warning + 1), "Use [E]dit to insure that no points are left undefined");
        EXPECT_EQ(warning + 3, total);
      }
      ExpectPoints(sc.ws(), c.x, c.fx);
    }
  }
}

TEST(KbdInput, QuitOrEscapeLeavesNoDataAfterEarlierData) {
  struct Case {
    const char* key;
    bool total;  // Escape ends the command with no further output
  };
  for (const Case& c : {Case{"Q", true}, Case{"q", true}, Case{"{Esc}", false}}) {
    SCOPED_TRACE(c.key);
    Scenario sc(SoftwareRealBuild());
    sc.Run(AutomaticPoints(3) + "K" + c.key);
    ExpectPoints(sc.ws(), {}, {});
    EXPECT_EQ(sc.ws().X[1], Real());
    EXPECT_EQ(sc.ws().Fx[3], Real());
    if (c.total) {
      EXPECT_EQ(sc.Row(1), std::string(kSequenceQuestion) + " Q") << sc.Dump();
      EXPECT_EQ(sc.Row(2), "");
      EXPECT_EQ(sc.Row(3), "Total points entered = 0");
    } else {
      EXPECT_EQ(sc.Row(1), std::string(kSequenceQuestion)) << sc.Dump();
      EXPECT_FALSE(sc.ScreenHas("Total"));
    }
  }
}

// Each invalid answer gives two bells and the same prompt again on its row,
// with the old answer gone; the valid answer after it is taken.
TEST(KbdInput, InvalidAnswersAreAskedAgainOnTheSameRow) {
  struct Case {
    const char* before;  // keys up to the prompt
    const char* bad;     // an invalid answer
    int row;
    const char* prompt;  // the row after the bells, trailing blank dropped
    const char* good;    // a valid answer
    std::vector<double> x, fx;
  };
  const Case cases[] = {
      {"K", "x", 1, kSequenceQuestion, "A1{Enter}2{Enter}N", {1}, {2}},
      {"K", "{^Z}", 1, kSequenceQuestion, "A1{Enter}2{Enter}N", {1}, {2}},
      {"KA", "1,5{Enter}", 2, "Enter  X[1] =", "7{Enter}2{Enter}N", {7}, {2}},
      {"KA", ".5{Enter}", 2, "Enter  X[1] =", "7{Enter}2{Enter}N", {7}, {2}},
      {"KA", "1.{Enter}", 2, "Enter  X[1] =", "7{Enter}2{Enter}N", {7}, {2}},
      {"KA", "1E39{Enter}", 2, "Enter  X[1] =", "7{Enter}2{Enter}N", {7}, {2}},
      {"KA7{Enter}", "1.5x{Enter}", 3, "Enter Fx[1] =", "2{Enter}N", {7}, {2}},
      {"KM",
       "70000{Enter}",
       5,
       "Enter point number or 0 to stop:",
       "1{Enter}7{Enter}2{Enter}0{Enter}",
       {7},
       {2}},
      {"KM",
       "301{Enter}",
       5,
       "Enter point number or 0 to stop:",
       "1{Enter}7{Enter}2{Enter}0{Enter}",
       {7},
       {2}},
      {"KM",
       "-1{Enter}",
       5,
       "Enter point number or 0 to stop:",
       "1{Enter}7{Enter}2{Enter}0{Enter}",
       {7},
       {2}},
      {"KM",
       "1.0{Enter}",
       5,
       "Enter point number or 0 to stop:",
       "1{Enter}7{Enter}2{Enter}0{Enter}",
       {7},
       {2}},
      {"KM1{Enter}", "abc{Enter}", 6, "Enter  X[1] =", "7{Enter}2{Enter}0{Enter}", {7}, {2}},
      {"KM1{Enter}7{Enter}", "1,5{Enter}", 7, "Enter Fx[1] =", "2{Enter}0{Enter}", {7}, {2}},
  };
  for (const Case& c : cases) {
    for (const auto& b : kBothBuilds) {
      SCOPED_TRACE(std::string(b.name) + ": " + c.before + " | " + c.bad);
      Scenario refused(b.build());
      refused.Run(std::string(c.before) + c.bad);
      EXPECT_EQ(refused.Row(c.row), c.prompt) << refused.Dump();
      EXPECT_EQ(refused.Row(c.row + 1), "");
      EXPECT_EQ(refused.frontEnd().Bells(), 2);

      Scenario sc(b.build());
      sc.Run(std::string(c.before) + c.bad + c.good);
      EXPECT_TRUE(sc.ScreenHas("Total points entered = 1")) << sc.Dump();
      ExpectPoints(sc.ws(), c.x, c.fx);
    }
  }
}

// Noise before one answer at a time. Noise that is refused or ignored must
// leave the same table as the clean script.
TEST(KbdInput, BadInputAtEveryPromptLeavesTheTableConsistent) {
  struct Script {
    const char* name;
    std::vector<AnswerStep> steps;
  };
  const Script scripts[] = {
      {"automatic",
       {{"K", true},
        {"A", true},
        {"1{Enter}", false},
        {"2{Enter}", false},
        {"Y", true},
        {"3{Enter}", false},
        {"4{Enter}", false},
        {"N", true}}},
      {"manual",
       {{"K", true},
        {"M", true},
        {"2{Enter}", false},
        {"3{Enter}", false},
        {"4{Enter}", false},
        {"1{Enter}", false},
        {"1{Enter}", false},
        {"2{Enter}", false},
        {"0{Enter}", false}}},
  };
  for (const Script& script : scripts) {
    for (const InputNoise& noise : InputNoises()) {
      // Step 0 is the command letter itself, not a prompt of the command.
      for (std::size_t at = 1; at < script.steps.size(); ++at) {
        std::optional<std::string> keys = WithNoiseBefore(script.steps, at, noise);
        if (!keys) continue;
        SCOPED_TRACE(std::string(script.name) + ", " + noise.name + " at step " +
                     std::to_string(at));
        Scenario sc(SoftwareRealBuild());
        sc.Run(*keys);
        EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
        EXPECT_TRUE(sc.ScreenHas("Total points entered = 2")) << sc.Dump();
        ExpectPoints(sc.ws(), {1, 3}, {2, 4});
      }
    }
  }
}

// Ctrl-Z ends the input: a number prompt takes 0 from it, as from a line
// with no number, and the next prompt reads a new line.
TEST(KbdInput, CtrlZAtANumberPromptGivesZero) {
  struct Case {
    const char* keys;
    std::vector<double> x, fx;
  };
  const Case cases[] = {
      {"KA{^Z}{Enter}2{Enter}N", {0}, {2}},
      {"KA1{Enter}{^Z}5{Enter}N", {1}, {0}},
      {"KA1.5{^Z}7{Enter}2{Enter}N", {1.5}, {2}},
      {"KM{^Z}{Enter}", {}, {}},
      {"KM1{Enter}{^Z}{Enter}2{Enter}0{Enter}", {0}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Scenario sc(SoftwareRealBuild());
    sc.Run(c.keys);
    EXPECT_TRUE(sc.ScreenHas("Total points entered = " + std::to_string(c.x.size()))) << sc.Dump();
    ExpectPoints(sc.ws(), c.x, c.fx);
  }
}

}  // namespace
}  // namespace kurvato
