// The plot as the whole program runs it: from the command loop's Graph and
// Interpolate commands, the graphics start-up failures, text typed over a
// plot, and the pictures saved as PNG files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/run_app.h"
#include "plot/plot_fixture.h"
#include "support/png_reader.h"
#include "support/svg_check.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::kMenuLine;

using testing::GlyphMismatches;
using testing::kBothBuilds;
using testing::Scenario;

// (-10, -5), (30, 15) and (10, 5), typed in automatic sequence.
constexpr const char* kThreePoints = "KA-10{Enter}-5{Enter}Y30{Enter}15{Enter}Y10{Enter}5{Enter}N";
// The Graph command straight to the plot, default scales kept.
constexpr const char* kGraph = "G{Enter}NN";

TEST(GraphCommand, PlotsFromTheCommandLoop) {
  for (const auto& b : kBothBuilds) {
    Scenario sc(b.build());
    sc.Run(std::string(kThreePoints) + "L1{Enter}N" + kGraph);
    const Video& v = sc.pc().video;
    ASSERT_TRUE(v.InGraphicsMode()) << b.name << sc.Dump();
    EXPECT_FALSE(sc.pc().console.DirectVideo());
    EXPECT_EQ(v.Pixel(161, 100), 9);
    // The fit F(x) = x/2 runs through the points: past the middle one, and
    // along no other row of the frame's middle column than its own.
    EXPECT_NE(testing::CountColour(sc, 15, 300, 165, 340, 185), 0);
    EXPECT_EQ(testing::CountColour(sc, 15, 330, 16, 330, 160), 0);
    EXPECT_EQ(testing::CountColour(sc, 15, 330, 180, 330, 250), 0);
    EXPECT_EQ(sc.ws().XMin, testing::R(-10));
    EXPECT_FALSE(sc.ws().AutoScale);
    testing::MaybeSavePng(sc, std::string("fitted-") + b.name);
  }
}

TEST(GraphCommand, GraphicsStartUpFailure) {
  struct Case {
    bool noAdapter;
    std::string first;
    bool second;
  };
  const Case cases[] = {
      {true, "Graphics error: Graphics hardware not detected!", false},
      {false, "Graphics error: Device driver file not found (EGA.BGI)!", true},
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    if (c.noAdapter) sc.pc().video.adapter = Adapter::kNone;
    sc.pc().video.driverFilePresent = c.noAdapter;
    sc.Run(std::string(kThreePoints) + kGraph);
    // Waiting for a key, the lines under the scale dialogue.
    int row = sc.FindRow(c.first);
    ASSERT_NE(row, 0) << sc.Dump();
    EXPECT_EQ(sc.Row(row + 1),
              c.second ? "You must have the *.BGI file on the same path as Kurvato.EXE" : "");
    EXPECT_FALSE(sc.pc().video.HasPicture());

    // The key is left for the command loop, and the data are kept.
    Scenario next(SoftwareRealBuild());
    if (c.noAdapter) next.pc().video.adapter = Adapter::kNone;
    next.pc().video.driverFilePresent = c.noAdapter;
    next.Run(std::string(kThreePoints) + kGraph + "{Enter}");
    EXPECT_EQ(next.Row(1), kMenuLine) << next.Dump();
    EXPECT_TRUE(next.ws().HaveData);
    EXPECT_EQ(next.ws().NumPoints, 3);
  }
}

// A command letter typed over the plot draws its text there; Enter brings the
// text menu back.
TEST(GraphCommand, CommandTypedOverThePlot) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kThreePoints) + kGraph + "I");
  ASSERT_TRUE(sc.pc().video.InGraphicsMode());
  EXPECT_GE(sc.frontEnd().Bells(), 1);
  EXPECT_EQ(sc.Row(1), "ERROR: You must first run the LsqFit option");
  // White on blue glyphs on the graphics screen; the plot cleared under the
  // work screen.
  EXPECT_EQ(GlyphMismatches(sc, 1, 1, 'E', 15, 1), 0);
  EXPECT_EQ(GlyphMismatches(sc, 2, 1, 'R', 15, 1), 0);
  EXPECT_EQ(sc.pc().video.Pixel(161, 100), 0);

  Scenario back(SoftwareRealBuild());
  back.Run(std::string(kThreePoints) + kGraph + "I{Enter}");
  EXPECT_FALSE(back.pc().video.InGraphicsMode());
  EXPECT_TRUE(back.pc().console.DirectVideo());
  EXPECT_EQ(back.Row(1), kMenuLine);
}

TEST(GraphCommand, GraphicalInterpolationFromTheCommandLoop) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kThreePoints) + "L1{Enter}N" + "IG" + "NN" + "{Right}{Enter}");
  ASSERT_TRUE(sc.pc().video.InGraphicsMode()) << sc.Dump();
  EXPECT_EQ(sc.ws().Title, " ");
  EXPECT_EQ(sc.Row(1).substr(19, 5), " X = ");
  EXPECT_EQ(sc.Row(25).substr(0, 27), "HIT RETURN FOR COMMAND MENU");
  EXPECT_EQ(GlyphMismatches(sc, 1, 25, 'H', 12, 0), 0);
}

// Zero ranges and the scale limit, through the whole program.
TEST(GraphCommand, DataAtTheEdges) {
  struct Case {
    const char* what;
    const char* points;
    bool plotted;
  };
  const Case cases[] = {
      {"all X equal to 0", "KA0{Enter}1{Enter}Y0{Enter}2{Enter}N", true},
      {"X of 32767", "KA32767{Enter}1{Enter}Y1{Enter}2{Enter}N", true},
      {"X of 32768", "KA32768{Enter}1{Enter}Y1{Enter}2{Enter}N", false},
  };
  for (const Case& c : cases) {
    for (bool fit : {false, true}) {
      Scenario sc(SoftwareRealBuild());
      std::string keys = std::string(c.points) + (fit ? "L1{Enter}N" : "") + "G{Enter}";
      sc.Run(keys + (c.plotted ? "NN" : ""));
      EXPECT_EQ(sc.pc().video.HasPicture(), c.plotted) << c.what << fit << sc.Dump();
      if (!c.plotted) {
        EXPECT_TRUE(sc.ScreenHas("ERROR: The X variable must be within -32767 to 32767 when"));
      }
    }
  }
}

TEST(GraphCommand, SnapshotOfEveryFinishedPlot) {
  testing::TempDir dir;
  Scenario sc(SoftwareRealBuild());
  sc.session().snapshotDir = (dir.path() / "shots").string();
  sc.Run(std::string(kThreePoints) + kGraph + "G{Enter}Y");
  EXPECT_EQ(sc.session().snapshotsWritten, 2);
  testing::RgbPicture shot;
  ASSERT_TRUE(testing::ReadPng(dir / "shots/plot-002.png", shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 350);
  EXPECT_EQ(shot.At(161, 100), 0x5555FFu);
  EXPECT_TRUE(std::filesystem::exists(dir / "shots/plot-001.png"));
}

// The headless run's --png, --adapter and --snapshot options.
TEST(GraphCommand, HeadlessPngOption) {
  testing::TempDir dir;
  {
    std::ofstream keys(dir / "keys.txt");
    keys << kThreePoints << kGraph;
  }
  struct Case {
    const char* adapter;
    int width, height;
    std::uint32_t axis;  // at (161, 100)
  };
  const Case cases[] = {{"ega", 640, 350, 0x5555FF}, {"cga", 640, 200, 0xFFFFFF}};
  for (const Case& c : cases) {
    std::string keys = dir / "keys.txt", png = dir / (std::string(c.adapter) + ".png");
    std::string shots = dir / "shots";
    std::vector<std::string> args{"kurvato",   "--keys",  keys,         "--png", png,
                                  "--adapter", c.adapter, "--snapshot", shots};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    EXPECT_EQ(RunKurvato(SoftwareRealBuild(), static_cast<int>(argv.size()), argv.data()), 0);
    testing::RgbPicture shot;
    ASSERT_TRUE(testing::ReadPng(png, shot)) << c.adapter;
    EXPECT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.height, c.height);
    EXPECT_EQ(shot.At(161, 100), c.axis);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "shots/plot-001.png"));
  // No plot in the run: nothing to save, and the run says so.
  {
    std::ofstream keys(dir / "noplot.txt");
    keys << kThreePoints;
  }
  std::vector<std::string> args{"kurvato", "--keys", dir / "noplot.txt", "--png", dir / "none.png"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunKurvato(SoftwareRealBuild(), static_cast<int>(argv.size()), argv.data()), 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}

// --svg, --light and --snapshot-format: the same plot as SVG, beside the PNG
// or instead of it.
TEST(GraphCommand, HeadlessSvgOptions) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "keys.txt", std::string(kThreePoints) + kGraph);
  testing::WriteWholeFile(dir / "noplot.txt", kThreePoints);
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "kurvato");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunKurvato(SoftwareRealBuild(), static_cast<int>(argv.size()), argv.data());
  };
  struct Case {
    std::vector<std::string> options;
    const char* background;
    bool png, svg;  // in the snapshot folder
  };
  const Case cases[] = {
      {{}, "#000000", true, false},
      {{"--light", "--snapshot-format", "svg"}, "#ffffff", false, true},
      {{"--snapshot-format=png,svg"}, "#000000", true, true},
  };
  for (const Case& c : cases) {
    const std::string shots = dir / "shots";
    std::filesystem::remove_all(shots);
    std::vector<std::string> args{"--keys",         dir / "keys.txt", "--svg",
                                  dir / "plot.svg", "--snapshot",     shots};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(run(args), 0);
    const testing::SvgFacts facts = testing::ReadSvgFacts(dir / "plot.svg");
    EXPECT_TRUE(facts.parsed);
    EXPECT_EQ(facts.background, c.background);
    EXPECT_EQ(facts.markers, 3);
    EXPECT_EQ(std::filesystem::exists(shots + "/plot-001.png"), c.png);
    ASSERT_EQ(std::filesystem::exists(shots + "/plot-001.svg"), c.svg);
    if (c.svg) {
      EXPECT_EQ(testing::ReadWholeFile(shots + "/plot-001.svg"),
                testing::ReadWholeFile(dir / "plot.svg"));
    }
  }
  // No plot in the run: nothing to save, and the run says so.
  EXPECT_EQ(run({"--keys", dir / "noplot.txt", "--svg", dir / "none.svg"}), 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.svg"));
}

}  // namespace
}  // namespace kurvato
