// Tables through the commands: FileInput of *.csv and *.tsv files with their
// listing and their refusals, Save to them, Append behind a table, the round
// trip against the data file, and the names that stay data files.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "commands/file_input.h"
#include "commands/save.h"
#include "core/number_reader.h"
#include "formats/data_file_lines.h"
#include "support/data_files.h"
#include "support/point_scripts.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::BuildCase;
using testing::CurrentTempDir;
using testing::ExpectPoints;
using testing::kBothBuilds;
using testing::RandomReal;
using testing::ReadWholeFile;
using testing::RunCommand;
using testing::Scenario;
using testing::SetPoints;
using testing::WriteWholeFile;

// (-1.5, 2.25), (0, -0.125), (3, 1024), typed.
constexpr const char* kTypedPoints =
    "KA-1.5{Enter}2.25{Enter}{Enter}0{Enter}-0.125{Enter}{Enter}3{Enter}1024{Enter}N";

std::string Rows(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + ",0.5\r\n";
  return text;
}

TEST(CsvFiles, TablesReadAndListed) {
  struct Case {
    const char* file;
    std::string text;
    std::vector<std::string> rows;  // screen rows from 3 on, with the listing
    std::vector<double> x, fx;
  } cases[] = {
      {"header.csv",
       "X,F(x)\r\n1,2\r\n-3.5,0.25\r\n",
       {"X,F(x)", "  1 1.0000000000E+00 2.0000000000E+00", "  2-3.5000000000E+00 2.5000000000E-01"},
       {1, -3.5},
       {2, 0.25}},
      {"PLAIN.CSV",
       "1,2\n3,4\n",
       {"", "  1 1.0000000000E+00 2.0000000000E+00", "  2 3.0000000000E+00 4.0000000000E+00"},
       {1, 3},
       {2, 4}},
      {"semi.csv",
       "x;y\r\n1,5;-2,25\r\n",
       {"x;y", "  1 1.5000000000E+00-2.2500000000E+00"},
       {1.5},
       {-2.25}},
      {"tabs.tsv", "X\tY\n\n1\t2\n", {"X Y", "  1 1.0000000000E+00 2.0000000000E+00"}, {1}, {2}},
      {"quoted.csv",
       "\"X\",\"F(x)\"\n\"1\",\" 2\"\n",
       {"X,F(x)", "  1 1.0000000000E+00 2.0000000000E+00"},
       {1},
       {2}},
      {"blank.csv",
       "\r\r1,2\r,\r\r3,4,five\r",
       {"", "  1 1.0000000000E+00 2.0000000000E+00", "  2 3.0000000000E+00 4.0000000000E+00"},
       {1, 3},
       {2, 4}},
      {"units.csv",
       "Zeit s;\"H\xc3\xb6he m\"\r\n1;2\r\n",
       {"Zeit s;H\x94he m", "  1 1.0000000000E+00 2.0000000000E+00"},
       {1},
       {2}},
      {"long.csv",
       std::string(50, 'h') + ",y\n1,2\n",
       {std::string(40, 'h'), "  1 1.0000000000E+00 2.0000000000E+00"},
       {1},
       {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CurrentTempDir dir;
    WriteWholeFile(c.file, c.text);
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string("F") + c.file + "{Enter}Y");
    EXPECT_EQ(sc.Row(2), "List contents (Y/N)?Y") << sc.Dump();
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(sc.Row(3 + static_cast<int>(i)), c.rows[i]) << sc.Dump();
    }
    EXPECT_EQ(sc.Row(3 + static_cast<int>(c.rows.size())), "");
    EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
    ExpectPoints(sc.ws(), c.x, c.fx);
    EXPECT_FALSE(sc.ws().HaveFit);

    Scenario quiet(SoftwareRealBuild());
    quiet.Run(std::string("F") + c.file + "{Enter}N");
    EXPECT_EQ(quiet.Row(3), std::string("Reading data from : ") + c.file) << quiet.Dump();
    EXPECT_EQ(quiet.Row(4), "");
    EXPECT_EQ(quiet.Row(5), "");
    ExpectPoints(quiet.ws(), c.x, c.fx);
  }
}

TEST(CsvFiles, BrokenTablesGiveOneLineAndNoData) {
  struct Case {
    const char* file;
    std::string text;
    std::vector<std::string> rows;  // screen rows from 3 on, with the listing
  } cases[] = {
      {"bad.csv",
       "X,Y\n1,2\n3,x\n",
       {"X,Y", "  1 1.0000000000E+00 2.0000000000E+00",
        "ERROR: Not a number in line 3 - no data read"}},
      {"one.csv", "1\n2\n", {"", "ERROR: Fewer than two fields in line 1 - no data read"}},
      {"quote.csv",
       "1,2\n\"3,4\n",
       {"", "  1 1.0000000000E+00 2.0000000000E+00",
        "ERROR: A quote not closed in line 2 - no data read"}},
      {"empty.csv", "", {"", "ERROR: The file holds no points - no data read"}},
      {"head.tsv", "X\tY\r\n", {"X Y", "ERROR: The file holds no points - no data read"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CurrentTempDir dir;
    WriteWholeFile(c.file, c.text);
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string("KA5{Enter}6{Enter}NF") + c.file + "{Enter}Y");
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(sc.Row(3 + static_cast<int>(i)), c.rows[i]) << sc.Dump();
    }
    EXPECT_FALSE(sc.ws().HaveData);
    EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
  }
  // 301 rows under a header, without the listing.
  CurrentTempDir dir;
  WriteWholeFile("big.csv", "X,Y\r\n" + Rows(301));
  Scenario sc(SoftwareRealBuild());
  sc.Run("Fbig.csv{Enter}N");
  EXPECT_EQ(sc.Row(3), "Reading data from : big.csv") << sc.Dump();
  EXPECT_EQ(sc.Row(5), "ERROR: More than 300 points in line 302 - no data read");
  EXPECT_FALSE(sc.ws().HaveData);
  // 300 of them read.
  WriteWholeFile("big.csv", "X,Y\r\n" + Rows(300));
  Scenario full(SoftwareRealBuild());
  full.Run("Fbig.csv{Enter}N");
  EXPECT_EQ(full.ws().NumPoints, 300) << full.Dump();
  EXPECT_TRUE(full.ws().HaveData);
  EXPECT_EQ(full.ws().X[300], Real::Exact(300));
}

// The standard real field of the values used here without its sign blank.
std::string V(const BuildCase& b, const char* kurvato, const char* kurvato87) {
  return b.build().extended ? kurvato87 : kurvato;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

TEST(CsvFiles, SaveWritesATable) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    std::string m15 = V(b, "-1.5000000000E+00", "-1.50000000000000E+0000");
    std::string p225 = V(b, "2.2500000000E+00", "2.25000000000000E+0000");
    std::string zero = V(b, "0.0000000000E+00", "0.00000000000000E+0000");
    std::string m0125 = V(b, "-1.2500000000E-01", "-1.25000000000000E-0001");
    std::string p3 = V(b, "3.0000000000E+00", "3.00000000000000E+0000");
    std::string p1024 = V(b, "1.0240000000E+03", "1.02400000000000E+0003");
    std::string p2 = V(b, "2.0000000000E+00", "2.00000000000000E+0000");
    std::string m025 = V(b, "-2.5000000000E-01", "-2.50000000000000E-0001");
    std::string p05 = V(b, "5.0000000000E-01", "5.00000000000000E-0001");
    CurrentTempDir dir;
    Scenario sc(b.build());
    sc.Run(std::string(kTypedPoints) + "Sthree.csv{Enter}");
    EXPECT_EQ(sc.Row(3), "Data saved in file: three.csv") << sc.Dump();
    EXPECT_EQ(sc.ws().DataFileName, "three.csv");
    EXPECT_EQ(ReadWholeFile("three.csv"),
              CrLf({"X,F(X)", m15 + "," + p225, zero + "," + m0125, p3 + "," + p1024}));
    // Any case; Tabs for a .tsv name.
    Scenario tsv(b.build());
    tsv.Run(std::string(kTypedPoints) + "SThree.TSV{Enter}");
    EXPECT_EQ(ReadWholeFile("Three.TSV"),
              CrLf({"X\tF(X)", m15 + "\t" + p225, zero + "\t" + m0125, p3 + "\t" + p1024}));

    // With a fit in force: its two columns, and no fit block.
    Scenario fit(b.build());
    Workspace& ws = fit.ws();
    SetPoints(ws, {-1.5, 0, 3}, {2.25, -0.125, 1024});
    ws.HaveFit = true;
    ws.NumTerms = 2;
    ws.Favg = Real::Exact(2);
    double fcalc[] = {1, -0.0625, 512}, resid[] = {-0.125, 0, 0.25};
    for (int i = 1; i <= 3; ++i) {
      ws.FCalc[i] = Real::Exact(fcalc[i - 1]);
      ws.Resid[i] = Real::Exact(resid[i - 1]);
    }
    RunCommand(fit, Save, "FIT.CSV{Enter}");
    EXPECT_EQ(ReadWholeFile("FIT.CSV"),
              CrLf({"X,F(X),F(X) CALC,RESID", m15 + "," + p225 + "," + p2 + "," + m025,
                    zero + "," + m0125 + "," + m0125 + "," + zero,
                    p3 + "," + p1024 + "," + p1024 + "," + p05}));
  }
}

TEST(CsvFiles, AppendAddsRowsWithoutASecondHeader) {
  CurrentTempDir dir;
  Scenario first(SoftwareRealBuild());
  SetPoints(first.ws(), {1, 2}, {10, 20});
  RunCommand(first, Save, "t.csv{Enter}");
  Scenario second(SoftwareRealBuild());
  SetPoints(second.ws(), {3}, {30});
  RunCommand(second, Save, "t.csv{Enter}a");
  EXPECT_NE(second.FindRow("Data saved in file: t.csv"), 0) << second.Dump();
  EXPECT_EQ(ReadWholeFile("t.csv"),
            "X,F(X)\r\n1.0000000000E+00,1.0000000000E+01\r\n2.0000000000E+00,2.0000000000E+01\r\n"
            "3.0000000000E+00,3.0000000000E+01\r\n");
  Scenario reader(SoftwareRealBuild());
  RunCommand(reader, FileInput, "t.csv{Enter}N");
  ExpectPoints(reader.ws(), {1, 2, 3}, {10, 20, 30});

  // Behind an empty file the rows need their header; behind a last line
  // without its end they start a line of their own.
  WriteWholeFile("empty.csv", "");
  WriteWholeFile("open.csv", "X,Y\r\n1,2");
  for (const char* name : {"empty.csv", "open.csv"}) {
    Scenario sc(SoftwareRealBuild());
    SetPoints(sc.ws(), {3}, {30});
    RunCommand(sc, Save, std::string(name) + "{Enter}A");
  }
  EXPECT_EQ(ReadWholeFile("empty.csv"), "X,F(X)\r\n3.0000000000E+00,3.0000000000E+01\r\n");
  EXPECT_EQ(ReadWholeFile("open.csv"), "X,Y\r\n1,2\r\n3.0000000000E+00,3.0000000000E+01\r\n");
  Scenario open(SoftwareRealBuild());
  RunCommand(open, FileInput, "open.csv{Enter}N");
  ExpectPoints(open.ws(), {1, 3}, {2, 30});
  // OverWrite: the new table alone.
  Scenario over(SoftwareRealBuild());
  SetPoints(over.ws(), {4}, {40});
  RunCommand(over, Save, "t.csv{Enter}O");
  EXPECT_EQ(ReadWholeFile("t.csv"), "X,F(X)\r\n4.0000000000E+00,4.0000000000E+01\r\n");
}

// Rows appended behind a table take its separator and its decimal mark, so
// that the whole file still reads; a file of only a header has its
// separator found from the header.
TEST(CsvFiles, AppendKeepsTheTablesSeparatorAndDecimalMark) {
  const struct {
    const char* name;
    const char* old;
    const char* added;  // the rows appended for (3, 30.5)
    std::vector<double> x, fx;
  } cases[] = {
      {"semi.csv",
       "X;Y\n1,5;2\n2;4\n3;9",
       "\r\n3,0000000000E+00;3,0500000000E+01\r\n",
       {1.5, 2, 3, 3},
       {2, 4, 9, 30.5}},
      {"whole.csv", "X;Y\r\n1;2\r\n", "3,0000000000E+00;3,0500000000E+01\r\n", {1, 3}, {2, 30.5}},
      {"points.csv", "1.5;2\r\n", "3.0000000000E+00;3.0500000000E+01\r\n", {1.5, 3}, {2, 30.5}},
      {"tabs.csv",
       "X\tY\r\n1.5\t2\r\n",
       "3.0000000000E+00\t3.0500000000E+01\r\n",
       {1.5, 3},
       {2, 30.5}},
      {"tabs.tsv", "1.5\t2\r\n", "3.0000000000E+00\t3.0500000000E+01\r\n", {1.5, 3}, {2, 30.5}},
      {"head.csv", "\"t\";\"h\"\r\n", "3,0000000000E+00;3,0500000000E+01\r\n", {3}, {30.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentTempDir dir;
    WriteWholeFile(c.name, c.old);
    Scenario sc(SoftwareRealBuild());
    SetPoints(sc.ws(), {3}, {30.5});
    RunCommand(sc, Save, std::string(c.name) + "{Enter}A");
    EXPECT_EQ(ReadWholeFile(c.name), std::string(c.old) + c.added);
    Scenario reader(SoftwareRealBuild());
    RunCommand(reader, FileInput, std::string(c.name) + "{Enter}N");
    ExpectPoints(reader.ws(), c.x, c.fx);
  }
}

TEST(CsvFiles, ATableReadsBackAsTheDataFileDoes) {
  std::mt19937_64 rng(13);
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    for (bool fitted : {false, true}) {
      CurrentTempDir dir;
      Scenario writer(b.build());
      Workspace& ws = writer.ws();
      ws.NumPoints = kMaxPoints;
      for (int i = 1; i <= kMaxPoints; ++i) {
        ws.X[i] = RandomReal(rng);
        ws.Fx[i] = RandomReal(rng);
        ws.FCalc[i] = RandomReal(rng);
        ws.Resid[i] = RandomReal(rng);
      }
      ws.HaveData = true;
      ws.HaveFit = fitted;
      ws.Favg = Real::Exact(1);
      RunCommand(writer, Save, "round.dat{Enter}");
      RunCommand(writer, Save, "round.csv{Enter}");
      Scenario dat(b.build()), csv(b.build());
      RunCommand(dat, FileInput, "round.dat{Enter}N");
      RunCommand(csv, FileInput, "round.csv{Enter}N");
      ASSERT_TRUE(dat.ws().HaveData && csv.ws().HaveData) << csv.Dump();
      EXPECT_EQ(csv.ws().NumPoints, kMaxPoints);
      EXPECT_EQ(csv.ws().X, dat.ws().X);
      EXPECT_EQ(csv.ws().Fx, dat.ws().Fx);
      EXPECT_EQ(csv.ws().FileHeading, fitted ? "X,F(X),F(X) CALC,RESID" : "X,F(X)");
    }
  }
}

TEST(CsvFiles, OtherNamesStayDataFiles) {
  for (const auto& b : kBothBuilds) {
    SCOPED_TRACE(b.name);
    CurrentTempDir dir;
    Scenario sc(b.build());
    SetPoints(sc.ws(), {-1.5, 0, 3}, {2.25, -0.125, 1024});
    std::string block = CrLf(DataFileLines(sc.ws(), b.build()));
    for (const char* name : {"plain", "t.csv.dat", "t.csvx", "csv", "t.tsv.txt"}) {
      RunCommand(sc, Save, std::string(name) + "{Enter}");
      std::string file = sc.ws().DataFileName;
      EXPECT_EQ(ReadWholeFile(file), block) << file;
      Scenario reader(b.build());
      RunCommand(reader, FileInput, file + "{Enter}N");
      ExpectPoints(reader.ws(), {-1.5, 0, 3}, {2.25, -0.125, 1024});
    }
  }
  // A table under another name is read as a data file, and refused as one,
  // with a hint.
  CurrentTempDir dir;
  WriteWholeFile("table.txt", "X,F(x)\r\n1,2\r\n");
  WriteWholeFile("table.csv", "X,F(x)\r\n1,2\r\n");
  Scenario txt(SoftwareRealBuild());
  txt.Run("Ftable.txt{Enter}N");
  EXPECT_EQ(txt.Row(3), "ERROR: A table, not a data file: name it .csv to read it - no data read")
      << txt.Dump();
  // A name typed without a "." is still a .dat name.
  Scenario bare(SoftwareRealBuild());
  bare.Run("Ftable{Enter}");
  EXPECT_EQ(bare.frontEnd().Bells(), 2) << bare.Dump();
}

}  // namespace
}  // namespace kurvato
