// The command loop: the letters, the commands that need data or a fit, and
// the keys that do nothing, driven through the whole program with key scripts.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kMenuLine;
using testing::kWhiteOnBlue;
using testing::Scenario;

TEST(CommandLoop, NoDataErrorOverwritesTheCommandLine) {
  const char* needData[] = {"E", "L", "G", "S", "P", "Z"};
  for (const char* command : needData) {
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string("{Enter}") + command);
    EXPECT_EQ(sc.Row(1), "ERROR: You must first enter X and F(x) data") << command << sc.Dump();
    // The version line is still on row 10, so the message replaced the command line and left the
    // menu below it alone.
    EXPECT_NE(sc.Row(10).find("Kurvato Ver:"), std::string::npos) << command;
  }
}

TEST(CommandLoop, InterpolateBeforeAFit) {
  Scenario sc(SoftwareRealBuild());
  // The letter is typed while the opening notice is still up: it runs at once, without an Enter to
  // reach the menu first.
  sc.Run("I");
  EXPECT_EQ(sc.Row(1), "ERROR: You must first run the LsqFit option") << sc.Dump();
  EXPECT_EQ(sc.AttrAt(1, 1), kWhiteOnBlue);
  // Unlike the no-data message over the menu, this one stands alone, with nothing of the notice
  // left under it.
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

}  // namespace
}  // namespace kurvato
