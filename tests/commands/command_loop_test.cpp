// The command loop, the screens and the termination report, driven through
// the whole program with key scripts.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "commands/termination.h"
#include "session/screens.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kMenuLine;

using testing::kBothBuilds;
using testing::Scenario;

constexpr std::uint8_t kWhiteOnBlue = 0x1F, kYellowOnBlack = 0x0E, kLightRedOnBlack = 0x0C,
                       kStart = 0x07;

// Three points typed in automatic sequence: (1, 2), (2, 4), (3, 7).
constexpr const char* kThreePoints =
    "KA1{Enter}2{Enter}{Enter}2{Enter}4{Enter}{Enter}3{Enter}7{Enter}N";

// After a fit of order 1, the Interpolate question and its answers.
TEST(Interpolate, TheQuestionAndItsAnswers) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kThreePoints) + "L1{Enter}N" + "Ixq");
  ASSERT_TRUE(sc.ws().HaveFit) << sc.Dump();
  EXPECT_EQ(sc.Row(1), "Manual or Graphical Interpolation? X") << sc.Dump();
  EXPECT_EQ(sc.Row(2), "Manual or Graphical Interpolation? Q");
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
  // The program goes on: Enter shows the menu.
  Scenario menu(SoftwareRealBuild());
  menu.Run(std::string(kThreePoints) + "L1{Enter}N" + "I{Esc}{Enter}");
  EXPECT_EQ(menu.Row(1), kMenuLine) << menu.Dump();
}

TEST(Notice, LayoutAndTheKeyThatEndsIt) {
  Scenario sc(SoftwareRealBuild());
  sc.Run("x");  // x is no command: the notice stays
  EXPECT_EQ(sc.Row(1), std::string(80, '\xdb')) << sc.Dump();
  EXPECT_EQ(sc.Row(2), "");
  EXPECT_EQ(sc.Row(23), std::string(80, '\xdb'));
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
  EXPECT_EQ(sc.AttrAt(1, 25), kLightRedOnBlack);
  EXPECT_EQ(sc.AttrAt(1, 3), kYellowOnBlack);
  // The line groups: rows 3-5, 7, 9-10, 12-16, 18-21, the rest empty.
  for (int row : {3, 4, 5, 7, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20, 21}) {
    std::string text = sc.Row(row);
    EXPECT_FALSE(text.empty()) << row << sc.Dump();
    EXPECT_LE(text.size(), 78u) << row;
    EXPECT_EQ(text[0], ' ') << row;
  }
  for (int row : {6, 8, 11, 17, 22, 24}) EXPECT_EQ(sc.Row(row), "") << row << sc.Dump();
  for (int row = 18; row <= 21; ++row) {
    std::size_t indent = sc.Row(row).find_first_not_of(' ');
    EXPECT_GE(indent, 25u) << row;
    EXPECT_LE(indent, 29u) << row;
  }
}

TEST(CommandLoop, MenuScreenInBothBuilds) {
  for (const auto& b : kBothBuilds) {
    Scenario sc(b.build());
    sc.Run("{Enter}");
    EXPECT_EQ(sc.Row(1), kMenuLine) << b.name << sc.Dump();
    EXPECT_EQ(sc.AttrAt(1, 1), kWhiteOnBlue);
    std::string version =
        std::string("Kurvato Ver:") + (b.build().extended ? "2.01" : "2.10") + " Free Memory = ";
    EXPECT_EQ(sc.Row(10).find(version), 21u) << sc.Dump();
    EXPECT_NE(sc.Row(10).find(" bytes"), std::string::npos);
    EXPECT_EQ(sc.Row(11).size(), 6u + 69u) << sc.Dump();
    EXPECT_EQ(sc.Row(11).find_first_not_of(' '), 6u);
    EXPECT_EQ(sc.AttrAt(22, 10), kStart);
    // The window is row 1: the cursor stands at its start.
    EXPECT_EQ(sc.pc().console.Window().bottom, 1);
  }
}

TEST(CommandLoop, NoDataErrorOverwritesTheCommandLine) {
  const char* needData[] = {"E", "L", "G", "S", "P", "Z"};
  for (const char* command : needData) {
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string("{Enter}") + command);
    EXPECT_EQ(sc.Row(1), "ERROR: You must first enter X and F(x) data") << command << sc.Dump();
    EXPECT_NE(sc.Row(10).find("Kurvato Ver:"), std::string::npos) << command;
  }
}

TEST(CommandLoop, InterpolateBeforeAFit) {
  Scenario sc(SoftwareRealBuild());
  sc.Run("I");
  EXPECT_EQ(sc.Row(1), "ERROR: You must first run the LsqFit option") << sc.Dump();
  EXPECT_EQ(sc.AttrAt(1, 1), kWhiteOnBlue);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(sc.Row(row), "") << row;
}

TEST(CommandLoop, ExtendedKeysAreIgnored) {
  // PgDn is 0 and then 81, the code of Q: it must not quit.
  Scenario sc(SoftwareRealBuild());
  sc.Run("{Enter}{PgDn}{F1}{C-Right}");
  EXPECT_EQ(sc.Row(1), kMenuLine) << sc.Dump();
}

TEST(CommandLoop, AFinishedCommandLeavesItsLetterFree) {
  // After the no-data message a letter runs its command at once: here I.
  Scenario sc(SoftwareRealBuild());
  sc.Run("{Enter}EI");
  EXPECT_EQ(sc.Row(1), "ERROR: You must first run the LsqFit option") << sc.Dump();
}

// n points (i, i*i + 1) typed in automatic sequence.
std::string TypedPoints(int n) {
  std::string keys = "KA";
  for (int i = 1; i <= n; ++i) {
    keys += std::to_string(i) + "{Enter}" + std::to_string(i * i + 1) + "{Enter}";
    keys += i < n ? "{Enter}" : "N";
  }
  return keys;
}

TEST(LsqFitOrder, TheHighestOrderFollowsTheNumberOfPoints) {
  struct Case {
    int points;
    int maxOrder;
  };
  for (Case c : {Case{14, 13}, Case{20, 14}, Case{3, 2}, Case{1, 0}}) {
    Scenario sc(SoftwareRealBuild());
    sc.Run(TypedPoints(c.points) + "L" + std::to_string(c.maxOrder + 1) + "{Enter}0{Enter}");
    ASSERT_EQ(sc.ws().NumPoints, c.points);
    EXPECT_EQ(sc.Row(1),
              "Order of LsqFit polynomial fit ( 0 = end )? " + std::to_string(c.maxOrder + 1))
        << sc.Dump();
    EXPECT_EQ(sc.Row(2), "Error: Maximum LsqFit polynomial order = " + std::to_string(c.maxOrder));
    EXPECT_EQ(sc.Row(3), "");  // the two bells write nothing visible
    EXPECT_EQ(sc.Row(4), "Order of LsqFit polynomial fit ( 0 = end )? 0");
    EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
    EXPECT_FALSE(sc.ws().HaveFit);
  }
}

TEST(LsqFitOrder, BadAnswersAskAgainAndZeroOrNegativeEnd) {
  // Points typed out of order: the dialogue sorts them first, even without a fit.
  const std::string points = "KA3{Enter}1{Enter}{Enter}1{Enter}5{Enter}{Enter}2{Enter}7{Enter}N";
  for (const char* end : {"0", "-3"}) {
    Scenario sc(SoftwareRealBuild());
    sc.frontEnd().ResetBells();
    sc.Run(points + "Labc{Enter}1.5{Enter}" + end + "{Enter}");
    EXPECT_EQ(sc.Row(1), "Order of LsqFit polynomial fit ( 0 = end )? abc") << sc.Dump();
    EXPECT_EQ(sc.Row(3), "Order of LsqFit polynomial fit ( 0 = end )? 1.5");
    EXPECT_EQ(sc.Row(5), std::string("Order of LsqFit polynomial fit ( 0 = end )? ") + end);
    EXPECT_GE(sc.frontEnd().Bells(), 4);
    EXPECT_EQ(sc.ws().X[1], Real::FromInt(1));
    EXPECT_EQ(sc.ws().Fx[1], Real::FromInt(5));
    EXPECT_EQ(sc.ws().X[3], Real::FromInt(3));
    EXPECT_FALSE(sc.ws().HaveFit);
  }
}

TEST(LsqFitOrder, AFitInForceKeepsItsTermsWhenNoNewFitReplacesIt) {
  // An order-1 fit, then L with 0 and with a refused order: the fit (still in
  // force) keeps its two terms, so Interpolate evaluates the same line.
  for (const char* again : {"L0{Enter}", "L9{Enter}0{Enter}"}) {
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string(kThreePoints) + "L1{Enter}N" + again + "IM2{Enter}N");
    ASSERT_TRUE(sc.ws().HaveFit) << sc.Dump();
    EXPECT_EQ(sc.ws().NumTerms, 2) << again;
    // The line through (1, 2), (2, 4), (3, 7): at X = 2 it gives 13/3 (about 4.33).
    EXPECT_EQ(sc.FindRow("F(X) =  4.33333333"), 2) << again << sc.Dump();
  }
}

TEST(GraphOptions, GridsAndTitle) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kThreePoints) + "GHV");
  EXPECT_TRUE(sc.ws().HorzGrid);
  EXPECT_TRUE(sc.ws().VertGrid);
  EXPECT_EQ(sc.Row(1).substr(0, 40), std::string("Go=C/R  Title  Horz-Grid  Vert-Grid  Bot"))
      << sc.Dump();
  // The 500 ms after each option run on virtual time.
  EXPECT_GE(sc.frontEnd().VirtualMilliseconds(), 1000);

  Scenario off(SoftwareRealBuild());
  off.Run(std::string(kThreePoints) + "GBNDq");
  EXPECT_FALSE(off.ws().HorzGrid);
  EXPECT_FALSE(off.ws().VertGrid);
  EXPECT_TRUE(off.ws().DenseGrid);
  EXPECT_EQ(off.Row(1), kMenuLine);  // q (upper-cased) leaves without plotting

  Scenario title(SoftwareRealBuild());
  std::string longTitle(61, 'T');
  longTitle.back() = 'Z';
  title.Run(std::string(kThreePoints) + "GT" + longTitle + "{Enter}");
  EXPECT_EQ(title.ws().Title, std::string(60, 'T'));
}

TEST(GraphOptions, MessagesOnRowOne) {
  struct Case {
    const char* key;
    const char* message;
  };
  const Case cases[] = {{"H", "Horizontal Grid Selected"},
                        {"V", "Vertical Grid Selected"},
                        {"B", "Horizontal and Vertical Grid Selected"},
                        {"N", "No Grids Selected"},
                        {"D", "Dense Grid Selected"},
                        {"S", "Sparse Grid Selected"},
                        {"T", "TITLE:"}};
  for (const Case& c : cases) {
    // The message shows during the pause that follows it (or while the title is typed).
    Scenario sc(SoftwareRealBuild());
    std::string shown;
    int pause = 0;
    sc.frontEnd().onDelay = [&](Pc& pc, int ms) {
      shown = pc.console.Screen().RowText(1);
      pause = ms;
    };
    sc.Run(std::string(kThreePoints) + "G" + c.key);
    if (std::string(c.key) == "T") {
      EXPECT_EQ(sc.Row(1), c.message) << sc.Dump();
      EXPECT_EQ(pause, 0);
    } else {
      EXPECT_EQ(shown.substr(0, std::string(c.message).size() + 1), std::string(c.message) + " ")
          << c.key << sc.Dump();
      EXPECT_EQ(pause, 500);
    }
  }
}

TEST(Zap, RefusedAnswersBeepAndAskAgain) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kThreePoints) + "Zqn");
  EXPECT_EQ(sc.Row(1), "Smooth X, F(X), Both, or None? N") << sc.Dump();
  EXPECT_EQ(sc.Row(2), "");
  EXPECT_EQ(sc.Row(3), "");
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
  EXPECT_GE(sc.frontEnd().Bells(), 2);
  EXPECT_FALSE(sc.ScreenHas("Smoothing")) << "N smooths nothing" << sc.Dump();
}

TEST(Monochrome, NoColourIsEverSet) {
  Scenario sc(SoftwareRealBuild(), /*monochrome=*/true);
  sc.Run("{Enter}");
  EXPECT_FALSE(sc.ws().ColorDisplay);
  EXPECT_EQ(sc.Row(1), kMenuLine);
  EXPECT_EQ(sc.AttrAt(1, 1), kStart);
  Scenario work(SoftwareRealBuild(), true);
  work.Run("x");
  EXPECT_EQ(work.AttrAt(1, 25), kStart);
  EXPECT_EQ(work.AttrAt(1, 1), kStart);
  EXPECT_EQ(work.pc().cursorEnd, 6);
  // The Graph options line and the Interpolate message fill a full-screen window.
  Scenario top(SoftwareRealBuild(), true);
  top.Run("I");
  EXPECT_EQ(top.Row(1), "ERROR: You must first run the LsqFit option");
  EXPECT_EQ(top.pc().console.Window().bottom, 25);
  EXPECT_EQ(top.pc().console.LastTextMode(), TextMode::kBlackWhite80);
}

TEST(Termination, QuitLeavesTheThankYouLine) {
  Scenario sc(SoftwareRealBuild());
  EXPECT_EQ(sc.Run("{Enter}Q"), 0);
  EXPECT_EQ(sc.Row(1), "") << sc.Dump();
  EXPECT_EQ(sc.Row(2), "Thank YOU for using Kurvato!");
  EXPECT_EQ(sc.Row(3), "");
  EXPECT_EQ(sc.AttrAt(1, 2), kStart);
}

TEST(Termination, CtrlBreakAtTheCommandLoop) {
  Scenario sc(SoftwareRealBuild());
  EXPECT_EQ(sc.Run("{Enter}{Break}K"), 0);
  EXPECT_EQ(sc.Row(1), "TERMINATING DUE TO USER CTRL-BREAK") << sc.Dump();
  EXPECT_EQ(sc.Row(2), "");
  EXPECT_EQ(sc.Row(3), "Thank YOU for using Kurvato!");
}

TEST(Termination, FatalErrorReport) {
  Scenario sc(SoftwareRealBuild());
  sc.Run("{Enter}");
  sc.frontEnd().ResetBells();
  TerminationHandler(sc.session(), ProgramEnd{2, ErrorLocation{0, 255}});
  EXPECT_EQ(sc.Row(1), "Critical ERROR Code: 2") << sc.Dump();
  EXPECT_EQ(sc.Row(2), "at program location: 0000:00FF");
  EXPECT_EQ(sc.Row(4), "Kurvato is almost completely Bomb-Proof but a GREMLIN just");
  EXPECT_EQ(sc.Row(6), "in: Kurvato.hlp");
  EXPECT_EQ(sc.Row(9), "of Kurvato.  Mail to address in file Kurvato.hlp");
  EXPECT_EQ(sc.Row(11).substr(0, 39), std::string(38, ' ') + sc.Row(11).substr(38, 1));
  EXPECT_EQ(sc.Row(14), "Thank YOU for using Kurvato!");
  EXPECT_EQ(sc.frontEnd().Bells(), 2);
  EXPECT_EQ(HexWord(0x0A3F) + ":" + HexWord(0x01C2), "0A3F:01C2");
  EXPECT_EQ(HexByte(0x0F), "0F");
  EXPECT_EQ(HexWord(0xFFFF), "FFFF");
}

TEST(Termination, AnUnexpectedFailureEndsThroughTheReport) {
  // A failure nothing handles (here raised inside the pause after a Graph
  // option) ends the program through the report, with exit status 0.
  struct Case {
    const char* what;
    std::function<void()> raise;
    const char* codeLine;
  };
  const Case cases[] = {
      {"run-time error", [] { RaiseRunTimeError(160, "device write fault"); },
       "Critical ERROR Code: 160"},
      {"overflow", [] { throw RealOverflow(); }, "Critical ERROR Code: 205"},
      {"out of memory", [] { throw std::bad_alloc(); }, "Critical ERROR Code: 203"},
      {"internal",
       [] {
         PointArray a;
         a[0] = Real();
       },
       "Critical ERROR Code: 204"},
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    sc.frontEnd().onDelay = [&](Pc&, int) { c.raise(); };
    EXPECT_EQ(sc.Run(std::string(kThreePoints) + "GH"), 0) << c.what;
    EXPECT_EQ(sc.Row(1), std::string(c.codeLine)) << c.what << sc.Dump();
    EXPECT_EQ(sc.Row(2).substr(0, 21), "at program location: ") << c.what;
    EXPECT_EQ(sc.Row(2).size(), 30u) << c.what;
    EXPECT_EQ(sc.Row(14), "Thank YOU for using Kurvato!") << c.what;
  }
}

}  // namespace
}  // namespace kurvato
