// The termination report after Quit, a Ctrl-Break and the fatal errors.
#include "commands/termination.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "support/point_scripts.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kStartAttr;
using testing::kThreeTypedPoints;
using testing::Scenario;

TEST(Termination, QuitLeavesTheThankYouLine) {
  Scenario sc(SoftwareRealBuild());
  EXPECT_EQ(sc.Run("{Enter}Q"), 0);
  EXPECT_EQ(sc.Row(1), "") << sc.Dump();
  EXPECT_EQ(sc.Row(2), "Thank YOU for using Kurvato!");
  EXPECT_EQ(sc.Row(3), "");
  EXPECT_EQ(sc.AttrAt(1, 2), kStartAttr);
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
    EXPECT_EQ(sc.Run(std::string(kThreeTypedPoints) + "GH"), 0) << c.what;
    EXPECT_EQ(sc.Row(1), std::string(c.codeLine)) << c.what << sc.Dump();
    EXPECT_EQ(sc.Row(2).substr(0, 21), "at program location: ") << c.what;
    EXPECT_EQ(sc.Row(2).size(), 30u) << c.what;
    EXPECT_EQ(sc.Row(14), "Thank YOU for using Kurvato!") << c.what;
  }
}

}  // namespace
}  // namespace kurvato
