// The Graph options line: the grids, the title and their messages.
#include "commands/graph.h"

#include <gtest/gtest.h>

#include <string>

#include "support/point_scripts.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::kMenuLine;
using testing::kThreeTypedPoints;
using testing::Scenario;

TEST(GraphOptions, GridsAndTitle) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kThreeTypedPoints) + "GHV");
  EXPECT_TRUE(sc.ws().HorzGrid);
  EXPECT_TRUE(sc.ws().VertGrid);
  EXPECT_EQ(sc.Row(1).substr(0, 40), std::string("Go=C/R  Title  Horz-Grid  Vert-Grid  Bot"))
      << sc.Dump();
  // The 500 ms after each option run on virtual time.
  EXPECT_GE(sc.frontEnd().VirtualMilliseconds(), 1000);

  Scenario off(SoftwareRealBuild());
  off.Run(std::string(kThreeTypedPoints) + "GBNDq");
  EXPECT_FALSE(off.ws().HorzGrid);
  EXPECT_FALSE(off.ws().VertGrid);
  EXPECT_TRUE(off.ws().DenseGrid);
  EXPECT_EQ(off.Row(1), kMenuLine);  // q (upper-cased) leaves without plotting

  Scenario title(SoftwareRealBuild());
  std::string longTitle(61, 'T');
  longTitle.back() = 'Z';
  title.Run(std::string(kThreeTypedPoints) + "GT" + longTitle + "{Enter}");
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
    sc.Run(std::string(kThreeTypedPoints) + "G" + c.key);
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

}  // namespace
}  // namespace kurvato
