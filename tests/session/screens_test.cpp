// The screen layouts: the start-up notice, the menu screen and the
// monochrome display.
#include "session/screens.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::kLightRedOnBlack;
using testing::kMenuLine;
using testing::kStartAttr;
using testing::kWhiteOnBlue;
using testing::kYellowOnBlack;
using testing::Scenario;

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
    EXPECT_EQ(sc.AttrAt(22, 10), kStartAttr);
    // The window is row 1: the cursor stands at its start.
    EXPECT_EQ(sc.pc().console.Window().bottom, 1);
  }
}

TEST(Monochrome, NoColourIsEverSet) {
  Scenario sc(SoftwareRealBuild(), /*monochrome=*/true);
  sc.Run("{Enter}");
  EXPECT_FALSE(sc.ws().ColorDisplay);
  EXPECT_EQ(sc.Row(1), kMenuLine);
  EXPECT_EQ(sc.AttrAt(1, 1), kStartAttr);
  Scenario work(SoftwareRealBuild(), true);
  work.Run("x");
  EXPECT_EQ(work.AttrAt(1, 25), kStartAttr);
  EXPECT_EQ(work.AttrAt(1, 1), kStartAttr);
  EXPECT_EQ(work.pc().cursorEnd, 6);
  // The Graph options line and the Interpolate message fill a full-screen window.
  Scenario top(SoftwareRealBuild(), true);
  top.Run("I");
  EXPECT_EQ(top.Row(1), "ERROR: You must first run the LsqFit option");
  EXPECT_EQ(top.pc().console.Window().bottom, 25);
  EXPECT_EQ(top.pc().console.LastTextMode(), TextMode::kBlackWhite80);
}

}  // namespace
}  // namespace kurvato
