// FileInput: files written by Save and by hand, the listing, the lenient reader,
// the files that break the layout, and files that go away. Then the round trip
// of values through Save and FileInput.
#include "commands/file_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "commands/command_loop.h"
#include "commands/save.h"
#include "core/number_forms.h"
#include "core/number_reader.h"
#include "formats/point_file.h"
#include "support/data_files.h"
#include "support/point_scripts.h"
#include "support/random_real.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::CloseEnough;
using testing::CurrentTempDir;
using testing::ExpectPoints;
using testing::kBothBuilds;
using testing::RandomReal;
using testing::RandomTyped;
using testing::RunCommand;
using testing::Scenario;
using testing::SetPoints;
using testing::WriteWholeFile;

constexpr const char* kPrompt = "Enter filename (d:\\path\\xxxxxxxx.xxx) :";

TEST(FileInput, ReadsBackWhatSaveWrote) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    CurrentTempDir dir;
    std::vector<double> x = {-1.5, -0.001953125, 0, 1e6}, fx = {-2.25, 3, -1024, -0.5};
    Scenario writer(b.build());
    SetPoints(writer.ws(), x, fx);
    RunCommand(writer, Save, "plain{Enter}");
    writer.ws().HaveFit = true;
    writer.ws().NumTerms = 2;
    writer.ws().Favg = Real::Exact(-2);
    RunCommand(writer, Save, "fitted{Enter}");

    for (const char* name : {"plain", "fitted"}) {
      Scenario sc(b.build());
      sc.Run(std::string("F") + name + "{Enter}N");
      EXPECT_EQ(sc.Row(1), std::string(kPrompt) + name) << sc.Dump();
      EXPECT_EQ(sc.Row(2), "List contents (Y/N)?N");
      EXPECT_EQ(sc.Row(3), std::string("Reading data from : ") + name + ".dat");
      EXPECT_EQ(sc.Row(4), "");
      EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
      ExpectPoints(sc.ws(), x, fx);
      EXPECT_EQ(sc.ws().FileHeading,
                "  I         X                F(X)              F(X) CALC    ");
      EXPECT_FALSE(sc.ws().HaveFit);
    }
  }
}

TEST(FileInput, TheListingAndAppendedBlocks) {
  CurrentTempDir dir;
  Scenario writer(SoftwareRealBuild());
  SetPoints(writer.ws(), {-1.5, 2}, {2.25, -3});
  RunCommand(writer, Save, "twice{Enter}");
  SetPoints(writer.ws(), {7, 8, 9}, {70, 80, 90});
  RunCommand(writer, Save, "twice{Enter}A");
  Scenario sc(SoftwareRealBuild());
  sc.Run("Ftwice{Enter}y");
  EXPECT_EQ(sc.Row(2), "List contents (Y/N)?Y") << sc.Dump();
  EXPECT_EQ(sc.Row(3), "  I         X                F(X)");
  EXPECT_EQ(sc.Row(4), "  1-1.5000000000E+00 2.2500000000E+00");
  EXPECT_EQ(sc.Row(5), "  2 2.0000000000E+00-3.0000000000E+00");
  EXPECT_EQ(sc.Row(6), "");
  ExpectPoints(sc.ws(), {-1.5, 2}, {2.25, -3});
  // Any key but Y lists nothing.
  for (const char* key : {"{Enter}", "{Esc}", "x"}) {
    Scenario no(SoftwareRealBuild());
    no.Run(std::string("Ftwice{Enter}") + key);
    EXPECT_EQ(no.Row(3), "Reading data from : twice.dat") << key << no.Dump();
  }
}

TEST(FileInput, HandWrittenFilesAndTheLenientReader) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<double> x, fx;
  } cases[] = {
      {"empty heading", "3\r\n\r\n1 0 0\r\n2 1 1\r\n3 2 4\r\n", {0, 1, 2}, {0, 1, 4}},
      {"spread over lines",
       "\r\n\r\n  2 points\r\nhead\r\n1\r\n\r\n-5\r\n\t6 and more\r\n2 7\r\n8",
       {-5, 7},
       {6, 8}},
      {"Linux and Mac line ends", "2\nhead\n1 1.5 2.5\r2 3 4\r", {1.5, 3}, {2.5, 4}},
      {"rows out of order",
       "3\nh\n2 20 200\n1 10 100\n3 30 300\n1 99 99\n",
       {10, 20, 30},
       {100, 200, 300}},
      {"a later row replaces", "2\nh\n1 1 1\n1 5 5\n2 2 2\n", {5, 2}, {5, 2}},
      {"Ctrl-Z after the last row", "1\nh\n1 1 1\x1a garbage", {1}, {1}},
      {"no line end at all", "1 = one\nh\n1 -1e3 +2.5E-1", {-1000}, {0.25}},
  };
  for (const Case& c : cases) {
    CurrentTempDir dir;
    WriteWholeFile("hand.dat", c.text);
    Scenario sc(SoftwareRealBuild());
    sc.Run("Fhand{Enter}Y");
    ExpectPoints(sc.ws(), c.x, c.fx);
    EXPECT_EQ(sc.FindRow("ERROR"), 0) << c.name << sc.Dump();
  }
  // The empty heading is listed as 40 blanks: the rows start on the row below.
  CurrentTempDir dir;
  WriteWholeFile("hand.dat", cases[0].text);
  Scenario sc(SoftwareRealBuild());
  sc.Run("Fhand{Enter}Y");
  EXPECT_EQ(sc.Row(3), "") << sc.Dump();
  EXPECT_EQ(sc.Row(4), "  1 0.0000000000E+00 0.0000000000E+00");
  EXPECT_EQ(sc.Row(6), "  3 2.0000000000E+00 4.0000000000E+00");
}

TEST(FileInput, NamesExtensionsAndLongHeadings) {
  CurrentTempDir dir;
  WriteWholeFile("data.txt", "1\ntext\n1 1 1\n");
  WriteWholeFile("data.dat", "1\ndat\n1 2 2\n");
  std::string heading = "H" + std::string(68, '-') + "T";
  WriteWholeFile("LONG.DAT", "1\n" + heading + "\n1 3 3\n");
  Scenario txt(SoftwareRealBuild());
  txt.Run("Fdata.txt{Enter}N");
  ExpectPoints(txt.ws(), {1}, {1});
  Scenario dat(SoftwareRealBuild());
  dat.Run("Fdata{Enter}N");
  ExpectPoints(dat.ws(), {2}, {2});
  EXPECT_EQ(dat.ws().DataFileName, "data.dat");
  Scenario upper(SoftwareRealBuild());
  upper.Run("FDATA{Enter}N");
  ExpectPoints(upper.ws(), {2}, {2});
  // A "." in the directory part counts: no extension is added.
  std::filesystem::create_directory("v1.0");
  WriteWholeFile("v1.0/set", "1\nh\n1 4 4\n");
  Scenario dotted(SoftwareRealBuild());
  dotted.Run("Fv1.0\\set{Enter}N");
  ExpectPoints(dotted.ws(), {4}, {4});

  Scenario lng(SoftwareRealBuild());
  lng.Run("Flong{Enter}Y");
  EXPECT_EQ(lng.ws().FileHeading, heading.substr(0, 60));
  EXPECT_EQ(lng.Row(3), heading.substr(0, 40)) << lng.Dump();
}

TEST(FileInput, NotFoundAsksAgainAndNothingEnds) {
  CurrentTempDir dir;
  WriteWholeFile("one.dat", "1\nh\n1 1 1\n");
  WriteWholeFile("one.txt", "1\nh\n1 2 2\n");
  Scenario sc(SoftwareRealBuild());
  sc.Run("Fmissing{Enter}");
  EXPECT_EQ(sc.Row(1), kPrompt) << sc.Dump();  // written again, the old name cleared
  EXPECT_EQ(sc.frontEnd().Bells(), 2);
  // Wildcards never count; a good name at last reads.
  Scenario wild(SoftwareRealBuild());
  wild.Run("Fone.*{Enter}on?.dat{Enter}C:one{Enter}one{Enter}N");
  EXPECT_EQ(wild.frontEnd().Bells(), 6);
  ExpectPoints(wild.ws(), {1}, {1});
  // An empty name ends the command without data, whatever was there before.
  Scenario none(SoftwareRealBuild());
  none.Run("KA1{Enter}2{Enter}NFmissing{Enter}{Enter}");
  EXPECT_FALSE(none.ws().HaveData);
  EXPECT_EQ(none.Row(25), "HIT RETURN FOR COMMAND MENU") << none.Dump();
}

TEST(FileInput, FilesThatBreakTheLayoutGiveNoData) {
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"0 = none\nh\n", "The point count 0 in line 1 is not 1 to 300"},
      {"301\nh\n", "The point count 301 in line 1 is not 1 to 300"},
      {"-1\nh\n", "The point count -1 in line 1 is not 1 to 300"},
      {"three\nh\n", "Line 1 should hold the point count, line 2 a heading"},
      {"\n\nthree\nh\n", "Line 3 should hold the point count, line 4 a heading"},
      {"", "The file holds no point count"},
      {"\n\n  \x1a 3", "The file holds no point count"},
      {"2\nh\n1 1 1\n", "The file ends before point 2"},
      {"2\nh\n1 1 1\n2 2", "The file ends before point 2"},
      {"2\nh\n1 1 1\n0 2 2\n", "The point number 0 in line 4 is not 1 to 300"},
      {"2\nh\n1 1 1\n\n301 2 2\n", "The point number 301 in line 5 is not 1 to 300"},
      {"2\nh\n1 1 1\n2 2 x\n", "F(x) of point 2 in line 4 is not a number"},
      {"2\nh\n1 1,5 1\n", "X of point 1 in line 3 is not a number"},
      {"2\nh\n1.0 1 1\n", "Line 3 should hold a point number, X and F(x)"},
      {"1\nh\n1 1E39 1\n", "X of point 1 in line 3 is not a number"},
      // Two columns as numpy.savetxt and R's write.table write them.
      {"1.000000000000000000e+00 2.000000000000000000e+00\n"
       "2.000000000000000000e+00 4.000000000000000000e+00\n",
       "Line 1 should hold the point count, line 2 a heading"},
      {"\"x\" \"y\"\n\"1\" 1 2\n", "Line 1 should hold the point count, line 2 a heading"},
      // What reads as a table, and what is compressed, is told so.
      {"1\t2\n2\t4\n3\t9\n", "A table, not a data file: name it .csv to read it"},
      {"x;y\n1,5;2\n", "A table, not a data file: name it .csv to read it"},
      {std::string("\x1f\x8b\x08\0\0\0\0\0", 8) + "\x02\x03",
       "A gzip file: unpack it (gunzip) to read it"},
      {"2\nh\n1 1 1\n1 1 1\n", "The file ends before point 2"},
  };
  for (const Case& c : cases) {
    CurrentTempDir dir;
    WriteWholeFile("bad.dat", c.text);
    Scenario sc(SoftwareRealBuild());
    sc.Run("KA5{Enter}6{Enter}NFbad{Enter}N");
    EXPECT_NE(sc.FindRow(std::string("ERROR: ") + c.message + " - no data read"), 0)
        << ::testing::PrintToString(c.text) << sc.Dump();
    EXPECT_LE(std::string(c.message).size(), 80u - std::string("ERROR:  - no data read").size());
    EXPECT_FALSE(sc.ws().HaveData);
    EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
  }
}

// A front end that takes the data file away while the listing question waits.
class VanishingFrontEnd : public HeadlessFrontEnd {
 public:
  explicit VanishingFrontEnd(std::string file) : file_(std::move(file)) {}
  void WaitForKey() override {
    if (!file_.empty() && AttachedPc().console.Screen().RowText(2).starts_with("List contents")) {
      std::filesystem::remove(file_);
      file_.clear();
    }
    HeadlessFrontEnd::WaitForKey();
  }

 private:
  std::string file_;
};

TEST(FileInput, AFileThatCannotBeReadAfterTheTest) {
  CurrentTempDir dir;
  WriteWholeFile("gone.dat", "1\nh\n1 1 1\n");
  VanishingFrontEnd frontEnd("gone.dat");
  Pc pc(frontEnd);
  Session s(pc, SoftwareRealBuild());
  KeyScript keys;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("Fgone{Enter}N", keys, error));
  frontEnd.Append(keys);
  RunProgram(s);
  auto row = [&](int r) { return pc.console.Screen().RowText(r); };
  EXPECT_TRUE(
      row(3).starts_with("ERROR: Cannot open gone.dat: No such file or directory - no data read"))
      << row(3);
  EXPECT_FALSE(s.ws.HaveData);
  EXPECT_EQ(row(25).substr(0, 27), "HIT RETURN FOR COMMAND MENU");  // the command ended normally

  // A read that fails: the file is there, and open, but its bytes are not.
  ASSERT_EQ(::symlink("/proc/self/mem", "mem.dat"), 0);
  Scenario sc(SoftwareRealBuild());
  sc.Run("Fmem{Enter}N");
  EXPECT_EQ(sc.Row(3), "ERROR: Cannot read mem.dat: Input/output error - no data read")
      << sc.Dump();
  EXPECT_FALSE(sc.ws().HaveData);
}

// --- the round trip ---------------------------------------------------------

TEST(RoundTrip, SaveThenFileInputGivesTheSameReals) {
  std::mt19937_64 rng(7);
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    CurrentTempDir dir;
    for (int file = 0; file < 6; ++file) {
      bool typed = file % 2 == 0;
      Scenario writer(b.build());
      Workspace& ws = writer.ws();
      ws.NumPoints = kMaxPoints;
      for (int i = 1; i <= kMaxPoints; ++i) {
        for (Real* v : {&ws.X[i], &ws.Fx[i]}) {
          if (typed) {
            ASSERT_TRUE(ParseRealToken(RandomTyped(rng), b.build(), *v));
          } else {
            *v = RandomReal(rng);
          }
        }
      }
      ws.HaveData = true;
      RunCommand(writer, Save, "round{Enter}O");
      Scenario reader(b.build());
      RunCommand(reader, FileInput, "round{Enter}N");
      ASSERT_TRUE(reader.ws().HaveData) << reader.Dump();
      ASSERT_EQ(reader.ws().NumPoints, kMaxPoints);
      for (int i = 1; i <= kMaxPoints; ++i) {
        for (auto arrays : {std::pair{&ws.X, &reader.ws().X}, std::pair{&ws.Fx, &reader.ws().Fx}}) {
          Real written = (*arrays.first)[i], read = (*arrays.second)[i];
          if (typed || b.build().extended) {
            ASSERT_EQ(read, written) << i << RealField(written, b.build());
          } else {
            ASSERT_TRUE(CloseEnough(written, read, b.build()))
                << i << RealField(written, b.build());
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kurvato
