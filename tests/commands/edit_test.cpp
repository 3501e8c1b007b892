// The point editor, driven through the whole program.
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

constexpr const char* kMenu = "[V]iew, [I]nsert, [D]elete, [M]odify, or [C/R] ?";
constexpr const char* kNoData = "No data available use KbdInput or FileInput";

// Points 1..5 at X = i, F(x) = 10 i, then the editor.
std::string FivePointsThenEdit() {
  return AutomaticPoints(5) + "E";
}

TEST(Edit, ListsThePointsAndShowsTheMenu) {
  struct Case {
    const Build& (*build)();
    const char* row1;
    const char* row3;
  };
  const Case cases[] = {
      {&SoftwareRealBuild, "pt:  1  X =  1.0000000000E+00  F(x) =  1.0000000000E+01",
       "pt:  3  X = -3.0000000000E+00  F(x) =  2.5000000000E-01"},
      {&CoprocessorBuild, "pt:  1  X =  1.00000000000000E+0000  F(x) =  1.00000000000000E+0001",
       "pt:  3  X = -3.00000000000000E+0000  F(x) =  2.50000000000000E-0001"},
  };
  for (const Case& c : cases) {
    Scenario sc(c.build());
    sc.Run("KA1{Enter}10{Enter}Y2{Enter}20{Enter}Y-3{Enter}0.25{Enter}NE");
    EXPECT_EQ(sc.Row(1), c.row1) << sc.Dump();
    EXPECT_EQ(sc.Row(3), c.row3);
    EXPECT_EQ(sc.Row(4), "");
    EXPECT_EQ(sc.Row(5), kMenu);
    EXPECT_EQ(sc.Row(6), "");
  }
}

TEST(Edit, MenuBeepsAtOtherKeysAndEndsOnEnterEscapeOrQ) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(AutomaticPoints(3) + "Ex{^Z}{PgDn}");
  EXPECT_EQ(sc.Row(5), kMenu) << sc.Dump();
  EXPECT_EQ(sc.Row(6), "");
  EXPECT_EQ(sc.frontEnd().Bells(), 4);  // the extended key is ignored

  Scenario view(SoftwareRealBuild());
  view.Run(AutomaticPoints(3) + "Ev");
  EXPECT_EQ(view.Row(1), "pt:  1  X =  1.0000000000E+00  F(x) =  1.0000000000E+01") << view.Dump();
  EXPECT_EQ(view.Row(4), "");
  EXPECT_EQ(view.Row(5), kMenu);

  // The editor ends and the command loop runs the next key: K starts entry.
  for (const char* key : {"{Enter}", "{Esc}", "Q", "q"}) {
    SCOPED_TRACE(key);
    Scenario quit(SoftwareRealBuild());
    quit.Run(AutomaticPoints(3) + "E" + key + "K");
    EXPECT_EQ(quit.Row(1), "[A]utomatic=C/R, [M]anual point sequence, or [Q]uit!") << quit.Dump();
    EXPECT_EQ(quit.ws().NumPoints, 0);
  }
}

TEST(Edit, ListingPausesBeforeRows21And42) {
  const std::string edit = AutomaticPoints(45) + "E";
  const std::string pt20 = "pt: 20  X =  2.0000000000E+01  F(x) =  2.0000000000E+02";
  const std::string pt21 = "pt: 21  X =  2.1000000000E+01  F(x) =  2.1000000000E+02";

  Scenario first(SoftwareRealBuild());
  first.Run(edit);
  EXPECT_EQ(first.Row(20), pt20) << first.Dump();
  EXPECT_EQ(first.Row(21), "HIT RETURN FOR MORE");

  Scenario second(SoftwareRealBuild());
  second.Run(edit + "{Enter}");
  EXPECT_EQ(second.Row(25), "HIT RETURN FOR MORE") << second.Dump();
  EXPECT_EQ(second.Row(24).substr(0, 6), "pt: 41");

  // Any key but Escape goes on; the pause text is written over.
  Scenario all(SoftwareRealBuild());
  all.Run(edit + "x ");
  EXPECT_EQ(all.Row(20).substr(0, 6), "pt: 42") << all.Dump();
  EXPECT_EQ(all.Row(23).substr(0, 6), "pt: 45");
  EXPECT_EQ(all.Row(24), "");
  EXPECT_EQ(all.Row(25), kMenu);
  EXPECT_FALSE(all.ScreenHas("HIT RETURN FOR MORE"));

  // Escape at the first pause still shows row 21, then the menu.
  Scenario esc(SoftwareRealBuild());
  esc.Run(edit + "{Esc}");
  EXPECT_EQ(esc.Row(21), pt21) << esc.Dump();
  EXPECT_EQ(esc.Row(22), "");
  EXPECT_EQ(esc.Row(23), kMenu);
  EXPECT_FALSE(esc.ScreenHas("pt: 22"));
  EXPECT_EQ(esc.ws().NumPoints, 45);
}

TEST(Edit, ModifyShowsThePointAndTakesNewValues) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(FivePointsThenEdit() + "M3{Enter}1.5{Enter}-2{Enter}");
  EXPECT_EQ(sc.Row(7), kMenu + std::string("M")) << sc.Dump();
  EXPECT_EQ(sc.Row(8), "");
  EXPECT_EQ(sc.Row(9), "Point number to modify or 0 to stop? 3");
  EXPECT_EQ(sc.Row(10), "");
  EXPECT_EQ(sc.Row(11), "X[3] =  3.0000000000E+00 Fx[3] =  3.0000000000E+01");
  EXPECT_EQ(sc.Row(12), "Enter new  X[3] 1.5");
  EXPECT_EQ(sc.Row(13), "Enter new Fx[3] -2");
  EXPECT_EQ(sc.Row(14), "Point number to modify or 0 to stop?");
  ExpectPoints(sc.ws(), {1, 2, 1.5, 4, 5}, {10, 20, -2, 40, 50});
}

TEST(Edit, DeleteMovesLaterPointsUp) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(FivePointsThenEdit() + "D2{Enter}");
  EXPECT_EQ(sc.Row(9), "Point number to delete or 0 to stop? 2") << sc.Dump();
  EXPECT_EQ(sc.Row(10), "deleted:  X[2] =  2.0000000000E+00 Fx[2] =  2.0000000000E+01");
  EXPECT_EQ(sc.Row(11), "");
  EXPECT_EQ(sc.Row(12), "Point number to delete or 0 to stop?");
  ExpectPoints(sc.ws(), {1, 3, 4, 5}, {10, 30, 40, 50});
  // The old last entry stays behind the new end.
  EXPECT_EQ(sc.ws().X[5], Real::FromInt(5));
  EXPECT_EQ(sc.ws().Fx[5], Real::FromInt(50));
}

TEST(Edit, DeletingTheOnlyPointEmptiesTheTableUntilAnInsert) {
  const std::string deleted = AutomaticPoints(1) + "ED1{Enter}";
  Scenario sc(SoftwareRealBuild());
  sc.Run(deleted);
  ExpectPoints(sc.ws(), {}, {});
  EXPECT_EQ(sc.ws().X[1], Real());
  EXPECT_EQ(sc.ws().Fx[1], Real());
  int menu = sc.FindRow(kMenu + std::string("D"));
  ASSERT_NE(menu, 0) << sc.Dump();
  EXPECT_EQ(sc.Row(menu + 5), "");
  EXPECT_EQ(sc.Row(menu + 6), kNoData);
  EXPECT_EQ(sc.Row(menu + 7), kMenu);

  // The menu's beep writes the empty-table line again, with no empty line,
  // over the menu text (its tail stays: nothing clears that line).
  Scenario beep(SoftwareRealBuild());
  beep.Run(deleted + "x");
  EXPECT_EQ(beep.Row(menu + 7).rfind(kNoData, 0), 0u) << beep.Dump();
  EXPECT_EQ(beep.Row(menu + 8), kMenu);
  EXPECT_EQ(beep.frontEnd().Bells(), 2);

  // Modify and Delete take only 0; Insert after 0 is no insert.
  Scenario refused(SoftwareRealBuild());
  refused.Run(deleted + "M1{Enter}0{Enter}D1{Enter}0{Enter}I0{Enter}");
  EXPECT_EQ(refused.frontEnd().Bells(), 4) << refused.Dump();
  ExpectPoints(refused.ws(), {}, {});

  // Any point number from 1 to 299 then inserts point 1, and data is back.
  Scenario inserted(SoftwareRealBuild());
  inserted.Run(deleted + "I299{Enter}7{Enter}8{Enter}0{Enter}");
  EXPECT_TRUE(inserted.ScreenHas("Enter  X[1] 7")) << inserted.Dump();
  ExpectPoints(inserted.ws(), {7}, {8});
}

TEST(Edit, InsertPutsTheNewPointAfterTheOneNamed) {
  struct Case {
    int after;
    int newPoint;
    std::vector<double> x, fx;
  };
  const Case cases[] = {
      {3, 4, {1, 2, 3, 9, 4, 5}, {10, 20, 30, 99, 40, 50}},
      {250, 6, {1, 2, 3, 4, 5, 9}, {10, 20, 30, 40, 50, 99}},
      {5, 6, {1, 2, 3, 4, 5, 9}, {10, 20, 30, 40, 50, 99}},
      {1, 2, {1, 9, 2, 3, 4, 5}, {10, 99, 20, 30, 40, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    std::string n = std::to_string(c.newPoint);
    Scenario sc(SoftwareRealBuild());
    sc.Run(FivePointsThenEdit() + "I" + std::to_string(c.after) + "{Enter}9{Enter}99{Enter}");
    EXPECT_EQ(sc.Row(9), "Insert new value after point or 0 to stop? " + std::to_string(c.after))
        << sc.Dump();
    EXPECT_EQ(sc.Row(10), "Enter  X[" + n + "] 9");
    EXPECT_EQ(sc.Row(11), "Enter Fx[" + n + "] 99");
    EXPECT_EQ(sc.Row(12), "Insert new value after point or 0 to stop?");
    ExpectPoints(sc.ws(), c.x, c.fx);
  }
}

TEST(Edit, FullTableTakesNoInsert) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(AutomaticPoints(300) + "E{Esc}I5{Enter}1{Enter}0{Enter}");
  EXPECT_EQ(sc.frontEnd().Bells(), 4) << sc.Dump();
  EXPECT_EQ(sc.ws().NumPoints, 300);
  EXPECT_EQ(sc.ws().X[300], Real::FromInt(300));
  EXPECT_TRUE(sc.ws().HaveData);
}

// Modify and Delete leave the rest of a typed line for the following
// prompts; Insert's point number discards it.
TEST(Edit, TypedLineIsSharedBetweenPrompts) {
  struct Case {
    const char* keys;
    std::vector<double> x, fx;
  };
  const Case cases[] = {
      {"M3 1.5 2.5{Enter}0{Enter}", {1, 2, 1.5, 4, 5}, {10, 20, 2.5, 40, 50}},
      {"M3 1.5 2.5 1 7 8 0{Enter}", {7, 2, 1.5, 4, 5}, {8, 20, 2.5, 40, 50}},
      // What the line leaves is there at the next Modify.
      {"M3 1.5 2.5 0 4{Enter}M7 8 0{Enter}", {1, 2, 1.5, 7, 5}, {10, 20, 2.5, 8, 50}},
      {"D2 2 0{Enter}", {1, 4, 5}, {10, 40, 50}},
      {"I2 7 8{Enter}5 6{Enter}0{Enter}", {1, 2, 5, 3, 4, 5}, {10, 20, 6, 30, 40, 50}},
  };
  for (const Case& c : cases) {
    for (const auto& b : kBothBuilds) {
      SCOPED_TRACE(std::string(b.name) + ": " + c.keys);
      Scenario sc(b.build());
      sc.Run(FivePointsThenEdit() + c.keys);
      ExpectPoints(sc.ws(), c.x, c.fx);
      EXPECT_EQ(sc.frontEnd().Bells(), 0) << sc.Dump();
    }
  }
  // The two value prompts are written though their values come from the line.
  Scenario sc(SoftwareRealBuild());
  sc.Run(FivePointsThenEdit() + "M3 1.5 2.5{Enter}");
  EXPECT_TRUE(sc.ScreenHas("Enter new  X[3] Enter new Fx[3] Point number to modify or 0 to stop?"))
      << sc.Dump();
}

TEST(Edit, InvalidAnswersAreAskedAgainOnTheSameRow) {
  struct Case {
    const char* before;  // keys after E up to the prompt
    const char* bad;
    int row;
    const char* prompt;
  };
  const Case cases[] = {
      {"M", "6{Enter}", 9, "Point number to modify or 0 to stop?"},
      {"M", "-1{Enter}", 9, "Point number to modify or 0 to stop?"},
      {"M", "70000{Enter}", 9, "Point number to modify or 0 to stop?"},
      {"M", "x{Enter}", 9, "Point number to modify or 0 to stop?"},
      {"M2{Enter}", "1,5{Enter}", 12, "Enter new  X[2]"},
      {"M2{Enter}1{Enter}", ".5{Enter}", 13, "Enter new Fx[2]"},
      {"D", "6{Enter}", 9, "Point number to delete or 0 to stop?"},
      {"D", "2.0{Enter}", 9, "Point number to delete or 0 to stop?"},
      {"I", "300{Enter}", 9, "Insert new value after point or 0 to stop?"},
      {"I", "-1{Enter}", 9, "Insert new value after point or 0 to stop?"},
      {"I", "$8000{Enter}", 9, "Insert new value after point or 0 to stop?"},
      {"I2{Enter}", "1.{Enter}", 10, "Enter  X[3]"},
      {"I2{Enter}1{Enter}", "1e99{Enter}", 11, "Enter Fx[3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " | " + c.bad);
    Scenario sc(SoftwareRealBuild());
    sc.Run(FivePointsThenEdit() + c.before + c.bad);
    EXPECT_EQ(sc.Row(c.row), c.prompt) << sc.Dump();
    EXPECT_EQ(sc.Row(c.row + 1), "");
    EXPECT_EQ(sc.frontEnd().Bells(), 2);
  }
}

// Noise before one answer at a time; noise that is refused or ignored must
// leave the same table as the clean script.
TEST(Edit, BadInputAtEveryPromptLeavesTheTableConsistent) {
  const std::vector<AnswerStep> steps = {
      {"M", true},         {"3{Enter}", false}, {"7{Enter}", false}, {"8{Enter}", false},
      {"0{Enter}", false}, {"D", true},         {"1{Enter}", false}, {"0{Enter}", false},
      {"I", true},         {"2{Enter}", false}, {"5{Enter}", false}, {"6{Enter}", false},
      {"0{Enter}", false}, {"V", true},         {"Q", true},
  };
  for (const InputNoise& noise : InputNoises()) {
    for (std::size_t at = 0; at < steps.size(); ++at) {
      std::optional<std::string> answers = WithNoiseBefore(steps, at, noise);
      if (!answers) continue;
      SCOPED_TRACE(std::string(noise.name) + " at step " + std::to_string(at));
      Scenario sc(SoftwareRealBuild());
      sc.Run(FivePointsThenEdit() + *answers);
      EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
      EXPECT_EQ(sc.Row(1).substr(0, 8), "KbdInput") << sc.Dump();
      ExpectPoints(sc.ws(), {2, 7, 5, 4, 5}, {20, 8, 6, 40, 50});
    }
  }
}

// Ctrl-Z at a number prompt gives 0 and ends its typed line, so a later
// prompt reads a new line instead of taking 0 again.
TEST(Edit, CtrlZAtANumberPromptGivesZero) {
  struct Case {
    const char* keys;
    std::vector<double> x, fx;
  };
  const Case cases[] = {
      {"M{^Z}{Enter}M3 7 8 0{Enter}Q", {1, 2, 7, 4, 5}, {10, 20, 8, 40, 50}},
      {"M3{^Z}{Enter}7 8 0{Enter}Q", {1, 2, 7, 4, 5}, {10, 20, 8, 40, 50}},
      {"M3{Enter}{^Z}{Enter}8 0{Enter}Q", {1, 2, 0, 4, 5}, {10, 20, 8, 40, 50}},
      {"D{^Z} 2{Enter}D1 0{Enter}Q", {2, 3, 4, 5}, {20, 30, 40, 50}},
      {"I{^Z}{Enter}I2{Enter}5 6{Enter}0{Enter}Q", {1, 2, 5, 3, 4, 5}, {10, 20, 6, 30, 40, 50}},
      {"I2{Enter}{^Z}{Enter}6{Enter}0{Enter}Q", {1, 2, 0, 3, 4, 5}, {10, 20, 6, 30, 40, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Scenario sc(SoftwareRealBuild());
    sc.Run(FivePointsThenEdit() + c.keys);
    EXPECT_EQ(sc.Row(1).substr(0, 8), "KbdInput") << sc.Dump();
    ExpectPoints(sc.ws(), c.x, c.fx);
  }
}

}  // namespace
}  // namespace kurvato
