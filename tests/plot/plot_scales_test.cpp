// The scale dialogue on the text screen: kept, computed, refused, typed.
#include "plot/plot_scales.h"

#include <gtest/gtest.h>

#include "plot/plot_fixture.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::Point;
using testing::R;
using testing::Scenario;
using testing::SetPoints;

// Drives the scale dialogue with scripted keys, then compares the four scale values in the
// workspace and the text left on the screen with what each table row expects. The data points are
// set first, so the computed defaults are known, and the keys then keep or replace them, X before
// Y. A finished dialogue leaves AutoScale false, and a later call on the same scenario then asks
// first whether to keep the existing scales. The last tests cover data outside the plotting limits
// and ranges of almost no width.
constexpr std::uint8_t kLightRedOnBlack = 0x0C;

// SetPlotScales as the Graph command runs it, with the keys it reads.
bool Scales(Scenario& sc, std::string_view keys) {
  // The keys must be queued before the call, because SetPlotScales reads them while it runs.
  sc.Type(keys);
  WorkScreen(sc.session());
  return SetPlotScales(sc.session());
}

struct Scales4 {
  double xmin, xmax, ymin, ymax;
};

// The comparison is exact, with no tolerance: the wanted doubles go through R first, so both sides
// have the same number type and rounding.
void ExpectScales(Scenario& sc, Scales4 want, const std::string& what) {
  EXPECT_EQ(sc.ws().XMin, R(want.xmin)) << what;
  EXPECT_EQ(sc.ws().XMax, R(want.xmax)) << what;
  EXPECT_EQ(sc.ws().YMin, R(want.ymin)) << what;
  EXPECT_EQ(sc.ws().YMax, R(want.ymax)) << what;
}

// An axis with a single value gets a quarter of its magnitude on both sides: X = 2 gives 1.5 to
// 2.5, and F(x) = -10 gives -12.5 to -7.5, still in rising order. A single value of 0 has no
// magnitude to take a quarter of, so it gets -1 to 1. An axis with two or more different values
// runs exactly from the smallest to the largest, whatever the order of the points.
TEST(PlotScales, DefaultsFromTheData) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    Scales4 scales;
  };
  const Case cases[] = {
      {"single point", {{2, 10}}, {1.5, 2.5, 7.5, 12.5}},
      {"single negative point", {{-2, -10}}, {-2.5, -1.5, -12.5, -7.5}},
      {"all F(x) = 3", {{4, 3}, {1, 3}, {7, 3}, {2, 3}}, {1, 7, 2.25, 3.75}},
      {"no margin", {{-10, -5}, {30, 15}, {10, 5}}, {-10, 30, -5, 15}},
      // Zero ranges would divide the frame by nothing.
      {"all X = 0", {{0, 1}, {0, 2}}, {-1, 1, 1, 2}},
      {"all values 0", {{0, 0}}, {-1, 1, -1, 1}},
      {"X 32767 is within", {{32767, 1}, {-32767, 2}}, {-32767, 32767, 1, 2}},
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    SetPoints(sc.ws(), c.points);
    // One N for each axis declines the change, so the computed defaults stay.
    EXPECT_TRUE(Scales(sc, "NN")) << c.what;
    ExpectScales(sc, c.scales, c.what);
    EXPECT_FALSE(sc.ws().AutoScale);
  }
}

// The first plot after new data goes straight to the X line; the values are
// in the standard real field.
TEST(PlotScales, DialogueLines) {
  for (const auto& b : kBothBuilds) {
    Scenario sc(b.build());
    SetPoints(sc.ws(), {{2, 10}});
    // A key other than Y counts as no, here x for the X axis and Enter for the Y axis.
    ASSERT_TRUE(Scales(sc, "x{Enter}"));
    // The two builds write reals differently: 14 decimals and a four-digit exponent when extended,
    // otherwise 10 decimals and a two-digit exponent.
    bool e = b.build().extended;
    EXPECT_EQ(sc.Row(1),
              e ? "Min X:  1.50000000000000E+0000 Max X:  2.50000000000000E+0000 change?X"
                : "Min X:  1.5000000000E+00 Max X:  2.5000000000E+00 change?X")
        << sc.Dump();
    // Enter is echoed as a carriage return: nothing shows.
    EXPECT_EQ(sc.Row(2), e ? "Min Y:  7.50000000000000E+0000 Max Y:  1.25000000000000E+0001 change?"
                           : "Min Y:  7.5000000000E+00 Max Y:  1.2500000000E+01 change?");
    EXPECT_EQ(sc.pc().console.WhereY(), 3);
  }
}

TEST(PlotScales, TypedScales) {
  struct Case {
    const char* what;
    const char* keys;
    Scales4 scales;
    // A refused entry rings twice, so 2 here means that one entry was refused.
    int bells;
    std::vector<std::string> rows;  // rows 2.. of the screen, as they begin
  };
  const Case cases[] = {
      // The 2 is taken from the rest of the line: no line end follows "Max X: ".
      {"both on one line",
       "y1 2{Enter}N",
       {1, 2, 5, 15},
       0,
       {"Min X: 1 2", "Max X: Min Y:  5.0000000000E+00"}},
      {"Y only",
       "NY-1{Enter}1{Enter}",
       {-10, 30, -1, 1},
       0,
       {"Min Y:  5.0000000000E+00", "Min Y: -1", "Max Y: 1"}},
      {"a maximum beyond the limit is asked again",
       "Y0{Enter}32768{Enter}40{Enter}N",
       {0, 40, 5, 15},
       2,
       {"Min X: 0", "Max X: 40", "Min Y:"}},
      {"a minimum beyond the limit is asked again",
       "Y-32768{Enter}-32767{Enter}0{Enter}N",
       {-32767, 0, 5, 15},
       2,
       {"Min X: -32767", "Max X: 0"}},
      {"not a number", "Yabc{Enter}3{Enter}4{Enter}N", {3, 4, 5, 15}, 2, {"Min X: 3", "Max X: 4"}},
      {"a maximum equal to the minimum leaves no range",
       "Y3{Enter}3{Enter}4{Enter}N",
       {3, 4, 5, 15},
       2,
       {"Min X: 3", "Max X: 4"}},
      {"a minimum above the maximum is taken", "Y30{Enter}-10{Enter}N", {30, -10, 5, 15}, 0, {}},
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    // The defaults are X -10 to 30 and Y 5 to 15; an axis answered with N must still hold them
    // afterwards.
    SetPoints(sc.ws(), {{-10, 5}, {30, 15}});
    ASSERT_TRUE(Scales(sc, c.keys)) << c.what;
    ExpectScales(sc, c.scales, c.what);
    EXPECT_EQ(sc.frontEnd().Bells(), c.bells) << c.what;
    // Row 1 holds the X line with its question, so typed values start on row 2. A refused entry is
    // asked again on its own row: after 32768 and then 40, row 3 begins "Max X: 40". Only the
    // beginnings are compared.
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(sc.Row(static_cast<int>(2 + i)).substr(0, c.rows[i].size()), c.rows[i])
          << c.what << sc.Dump();
    }
  }
}

TEST(PlotScales, ExistingScalesQuestion) {
  struct Case {
    const char* answer;
    // Only n and N lead here; Enter, Esc and an unrelated key keep the scales just as Y does.
    bool dialogue;  // the scales are computed again and shown
  };
  const Case cases[] = {{"Y", false}, {"{Enter}", false}, {"{Esc}", false},
                        {"z", false}, {"n", true},        {"N", true}};
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    SetPoints(sc.ws(), {{-10, 5}, {30, 15}});
    // The first call sets X to 0 to 1, which differs from the data's -10 to 30, so the checks
    // below can tell kept scales from computed ones.
    ASSERT_TRUE(Scales(sc, "Y0{Enter}1{Enter}N"));
    sc.pc().console.ClearScreen();
    // After a no, the dialogue still needs its two change answers; after the other answers no
    // further key is read.
    ASSERT_TRUE(Scales(sc, std::string(c.answer) + (c.dialogue ? "NN" : "")));
    const std::string question = "Would you like to use existing plot scales (N/Y=CR)? ";
    // The question ends in a blank, which Row would drop when nothing is echoed after it, so the
    // full row text is used.
    EXPECT_EQ(sc.pc().console.Screen().RowText(1).substr(0, question.size()), question) << c.answer;
    if (c.dialogue) {
      ExpectScales(sc, {-10, 30, 5, 15}, c.answer);
      EXPECT_EQ(sc.Row(2).substr(0, 7), "Min X: ");
    } else {
      ExpectScales(sc, {0, 1, 5, 15}, c.answer);
      EXPECT_EQ(sc.Row(2), "") << c.answer;
    }
    EXPECT_FALSE(sc.ws().AutoScale);
  }
}

TEST(PlotScales, RangeRefused) {
  struct Case {
    Point point;
    const char* variable;
  };
  const Case cases[] = {{{32768, 1}, "X"},
                        {{-32768, 1}, "X"},
                        {{1, 32768}, "Y"},
                        {{1, -1e30}, "Y"},
                        {{1.5e38, 1}, "X"}};
  for (const Case& c : cases) {
    // The refusal must be the same with and without a fit in the workspace.
    for (bool fit : {false, true}) {
      Scenario sc(SoftwareRealBuild());
      SetPoints(sc.ws(), {c.point});
      if (fit) testing::SetFit(sc.ws(), {1, 0});
      testing::Plot(sc, "");
      EXPECT_FALSE(sc.pc().video.HasPicture()) << c.point.x;
      // A refused range must not count as existing scales, so AutoScale stays true.
      EXPECT_TRUE(sc.ws().AutoScale);
      EXPECT_EQ(sc.Row(1), "");
      EXPECT_EQ(sc.Row(2), std::string("ERROR: The ") + c.variable +
                               " variable must be within -32767 to 32767 when")
          << sc.Dump();
      EXPECT_EQ(sc.Row(3), "plotting without first running through LSQFIT");
      EXPECT_EQ(sc.Row(4), "");
      EXPECT_EQ(sc.Row(5), "HIT ANY KEY TO CONTINUE");
      EXPECT_EQ(sc.AttrAt(1, 2), kLightRedOnBlack);
      EXPECT_EQ(sc.AttrAt(1, 5), kLightRedOnBlack);
      // The message and its key prompt are light red, but the current attribute must be 0x0E,
      // yellow on black, so that later text does not take on the error colour.
      EXPECT_EQ(sc.pc().console.TextAttr(), 0x0E);
    }
  }
}

// The width is judged by its absolute size, not relative to the values: 1e-11 next to 1 is wide
// enough, while 1e-37 next to 0 is not. The limit lies somewhere between 1e-37 and 1e-30. A
// reversed range such as 5 to -5 is not narrow, which agrees with the dialogue taking a minimum
// above the maximum.
TEST(PlotScales, NarrowRanges) {
  struct Case {
    double min, max;
    bool narrow;
  };
  const Case cases[] = {{3, 3, true},      {0, 1e-37, true},  {1, 1 + 1e-11, false},
                        {0, 1e-30, false}, {-1e-37, 0, true}, {5, -5, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(RangeTooNarrow(R(c.min), R(c.max)), c.narrow) << c.min << ".." << c.max;
  }
}

}  // namespace
}  // namespace kurvato
