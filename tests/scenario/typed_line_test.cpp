// Typed lines at the program's prompts: a Tab separates numbers as a blank
// does, and a line that wrapped reads what the screen shows.
#include <gtest/gtest.h>

#include <string>

#include "plot/plot_fixture.h"
#include "plot/plot_scales.h"
#include "support/point_scripts.h"
#include "support/scenario.h"

namespace kurvato {
namespace {

using testing::AutomaticPoints;
using testing::ExpectPoints;
using testing::kBothBuilds;
using testing::Scenario;

std::string WithTabs(std::string keys) {
  std::string out;
  for (char c : keys) {
    if (c == ' ') {
      out += "{Tab}";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

TEST(TypedLine, TabSeparatesNumbersAsABlankDoes) {
  struct Case {
    const char* what;
    std::string keys;  // with blanks; the Tab form has a Tab for each
    std::vector<double> x, fx;
  };
  const Case cases[] = {
      // Manual keyboard entry discards the rest of each line. (Automatic entry
      // takes a line with a Tab after X as a pasted row: kbd_input_test.)
      {"keyboard entry", "KM1 9{Enter}2 2.5{Enter}3 4{Enter}0{Enter}", {2}, {3}},
      // The point editor's prompts share one line.
      {"point editor", AutomaticPoints(3) + "EM2 1.5 2.5 0{Enter}", {1, 1.5, 3}, {10, 2.5, 30}},
      {"point editor insert",
       AutomaticPoints(2) + "EI1 7 8{Enter}5 6{Enter}0{Enter}",
       {1, 5, 2},
       {10, 6, 20}},
  };
  for (const Case& c : cases) {
    for (const auto& b : kBothBuilds) {
      SCOPED_TRACE(std::string(b.name) + ": " + c.what);
      Scenario blank(b.build());
      blank.Run(c.keys);
      ExpectPoints(blank.ws(), c.x, c.fx);
      Scenario tab(b.build());
      tab.Run(WithTabs(c.keys));
      ExpectPoints(tab.ws(), c.x, c.fx);
      EXPECT_EQ(tab.frontEnd().Bells(), blank.frontEnd().Bells());
      // The Tab is echoed as a blank: both screens are the same.
      EXPECT_EQ(tab.Dump(), blank.Dump());
    }
  }
}

TEST(TypedLine, TabSeparatesTheScales) {
  Scenario sc(SoftwareRealBuild());
  testing::SetPoints(sc.ws(), {{-10, 5}, {30, 15}});
  sc.Type("Y1{Tab}2{Enter}N");
  WorkScreen(sc.session());
  ASSERT_TRUE(SetPlotScales(sc.session()));
  EXPECT_EQ(sc.ws().XMin, testing::R(1));
  EXPECT_EQ(sc.ws().XMax, testing::R(2));
  EXPECT_EQ(sc.Row(2).substr(0, 10), "Min X: 1 2") << sc.Dump();
}

TEST(TypedLine, WrappedLineReadsWhatTheScreenShows) {
  // The prompt and 60 blanks bring the line to the screen's last columns.
  Scenario sc(SoftwareRealBuild());
  sc.Run("KA" + std::string(60, ' ') + "12345678{BS}{BS}{BS}{BS}{BS}9{Enter}1{Enter}N");
  EXPECT_EQ(sc.Row(2), "Enter  X[1] = " + std::string(60, ' ') + "1239") << sc.Dump();
  EXPECT_EQ(sc.Row(3), "Enter Fx[1] = 1");
  ExpectPoints(sc.ws(), {1239}, {1});

  // A file name in the one-row window of FileInput: the row the name wrapped
  // from comes back as the name is erased.
  Scenario file(SoftwareRealBuild());
  file.Run("F" + std::string(50, 'a') + "{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}b");
  EXPECT_EQ(file.Row(1), "Enter filename (d:\\path\\xxxxxxxx.xxx) :" + std::string(40, 'a') + "b")
      << file.Dump();
}

}  // namespace
}  // namespace kurvato
