#include "commands/fit_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/number_forms.h"
#include "front_ends/headless/key_script.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::CurrentTempDir;
using testing::kBothBuilds;
using testing::ReadWholeFile;
using testing::Scenario;
using testing::TempDir;
using testing::WriteWholeFile;

Real R(double d) {
  return Real::Exact(d);
}

const std::string kRule(64, '\xB0');
const std::string kHeader =
    "  I        X               F(X)             F(X) CALC            RESID";

// F = 2 + 3X through (1,5), (2,8), (3,11), normalised by Xavg = 2 and Favg = 8:
// Fn = 0.25 + 0.75 Xn, with made-up residuals and errors so that every
// column holds something distinct.
void FillStraightLine(Workspace& ws) {
  ws.NumPoints = 3;
  const double x[] = {1, 2, 3}, fx[] = {5, 8, 11}, fcalc[] = {0.625, 1, 1.375},
               resid[] = {0.015625, -0.03125, 0.015625};
  for (int i = 1; i <= 3; ++i) {
    ws.X[i] = R(x[i - 1]);
    ws.Fx[i] = R(fx[i - 1]);
    ws.FCalc[i] = R(fcalc[i - 1]);
    ws.Resid[i] = R(resid[i - 1]);
  }
  ws.NumTerms = 2;
  ws.A[1] = R(0.25);
  ws.A[2] = R(0.75);
  ws.CoefErrors[1] = R(std::ldexp(1.0, -40));
  ws.CoefErrors[2] = R(0);
  ws.Xavg = R(2);
  ws.Favg = R(8);
  ws.CorrCoef = R(1);
  ws.HaveData = true;
  ws.HaveFit = true;
}

// n points on F = 2X, fitted exactly.
void FillPoints(Workspace& ws, int n) {
  FillStraightLine(ws);
  ws.NumPoints = static_cast<std::int16_t>(n);
  ws.Favg = R(1);
  for (int i = 1; i <= n; ++i) {
    ws.X[i] = Real::FromInt(i);
    ws.Fx[i] = ws.FCalc[i] = Real::FromInt(2 * i);
    ws.Resid[i] = R(0);
  }
}

// Runs the screen report over the keys; false when it was left waiting for
// one more key.
bool Show(Scenario& sc, std::string_view keys) {
  sc.Type(keys);
  try {
    ShowFitReport(sc.session());
    return true;
  } catch (const InputExhausted&) {
    return false;
  }
}

std::string Printed(Scenario& sc, const TempDir& dir) {
  std::string path = dir / "lpt1.prn";
  sc.session().printer = MakeFilePrinter(path);
  PrintReport(sc.session());
  return ReadWholeFile(path);
}

TEST(FitReport, PrintoutAfterAFitIsTheWholeReportInCrLfLinesEndingInAFormFeed) {
  Scenario sc(SoftwareRealBuild());
  FillStraightLine(sc.ws());
  TempDir dir;
  EXPECT_EQ(Printed(sc, dir),
            "\r\n"
            "NOTE Original X and F(X) data have been normalized to increase\r\n"
            "the accuracy of the solution.\r\n"
            "\r\n"
            "To use the calculated equation Fn(Xn), first divide the input X\r\n"
            "by Xavg, plug Xn = X/Xavg into equation to get Fn(Xn), then get\r\n"
            "F(X) = Fn(Xn)*Favg\r\n"
            "\r\n" +
                kHeader +
                "\r\n"
                "  1 1.0000000000E+00 5.0000000000E+00 5.0000000000E+00 1.2500000000E-01\r\n"
                "  2 2.0000000000E+00 8.0000000000E+00 8.0000000000E+00-2.5000000000E-01\r\n"
                "  3 3.0000000000E+00 1.1000000000E+01 1.1000000000E+01 1.2500000000E-01\r\n"
                "\r\n"
                "Coefficient                Errors\r\n"
                "A1 =  2.5000000000E-01  9.0949470177E-13 Constant term\r\n"
                "A2 =  7.5000000000E-01  0.0000000000E+00\r\n"
                "\r\n"
                "Fn(Xn) = A1 + A2*Xn + A3*Xn*Xn + A4*Xn*Xn*Xn + . . .\r\n"
                "\r\n"
                "Where Xn   = X/Xavg      and Xavg =  2.0000000000E+00\r\n"
                "Where F(X) = Fn(Xn)*Favg and Favg =  8.0000000000E+00\r\n"
                "\r\n"
                "Correlation coefficient is 1.00000\r\n"
                "\f\r\n");
}

std::vector<std::string> Lines(const std::string& printout) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = printout.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(printout.substr(start, end - start));
  }
  EXPECT_EQ(start, printout.size()) << "text after the last line end";
  return lines;
}

TEST(FitReport, RowsAndCoefficientLinesInBothBuilds) {
  struct Case {
    const Build& build;
    std::size_t rowWidth;
    const char* row2;
    const char* a1;
    const char* xavg;
  };
  const Case cases[] = {
      {SoftwareRealBuild(), 71,
       "  2 2.0000000000E+00 8.0000000000E+00 8.0000000000E+00-2.5000000000E-01",
       "A1 =  2.5000000000E-01  9.0949470177E-13 Constant term",
       "Where Xn   = X/Xavg      and Xavg =  2.0000000000E+00"},
      {CoprocessorBuild(), 95,
       "  2 2.00000000000000E+0000 8.00000000000000E+0000 8.00000000000000E+0000"
       "-2.50000000000000E-0001",
       "A1 =  2.50000000000000E-0001  9.09494701772928E-0013 Constant term",
       "Where Xn   = X/Xavg      and Xavg =  2.00000000000000E+0000"},
  };
  for (const Case& c : cases) {
    Scenario sc(c.build);
    FillStraightLine(sc.ws());
    TempDir dir;
    std::vector<std::string> lines = Lines(Printed(sc, dir));
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[8], kHeader) << "the header is the same in both builds";
    for (int i = 9; i <= 11; ++i) EXPECT_EQ(lines[i].size(), c.rowWidth) << c.build.programName;
    EXPECT_EQ(lines[10], c.row2);
    EXPECT_EQ(lines[14], c.a1);
    EXPECT_EQ(lines[19], c.xavg);
  }
}

TEST(FitReport, CalculatedValuesAreRealProductsWithFavg) {
  // (1 + 2^-39) * 1.125 = 1.125 + 2^-39 + 2^-42 exactly; the 40-bit product
  // drops the 2^-42 that a double product would keep and kurvato87 would show.
  Scenario sc(CoprocessorBuild());
  FillStraightLine(sc.ws());
  sc.ws().Favg = R(1.125);
  sc.ws().FCalc[1] = R(1 + std::ldexp(1.0, -39));
  sc.ws().Resid[1] = R(-1 - std::ldexp(1.0, -39));
  TempDir dir;
  std::vector<std::string> lines = Lines(Printed(sc, dir));
  EXPECT_EQ(lines[9].substr(3 + 2 * 23), " 1.12500000000182E+0000-1.12500000000182E+0000");
}

TEST(FitReport, AProductBeyondTheRealRangeFillsItsFieldWithStars) {
  for (const testing::BuildCase& b : kBothBuilds) {
    Scenario sc(b.build());
    FillStraightLine(sc.ws());
    sc.ws().Favg = R(std::ldexp(1.0, 100));
    sc.ws().FCalc[2] = R(std::ldexp(1.0, 100));
    TempDir dir;
    std::vector<std::string> lines = Lines(Printed(sc, dir));
    auto width = static_cast<std::size_t>(b.build().RealFieldWidth());
    EXPECT_EQ(lines[10].substr(3 + 2 * width, width), std::string(width, '*')) << b.name;
    EXPECT_EQ(lines[10].size(), 3 + 4 * width) << b.name;
    EXPECT_EQ(lines.back(), "\f") << b.name << ": the report goes on after the stars";
  }
}

TEST(FitReport, PrintoutBeforeAnyFitListsPointsOnlyAndNoFormFeed) {
  struct Case {
    int points;
    std::vector<std::string> tail;  // what follows the header
  };
  const Case cases[] = {
      {3,
       {"  1 1.0000000000E+00 5.0000000000E+00", "  2 2.0000000000E+00 8.0000000000E+00",
        "  3 3.0000000000E+00 1.1000000000E+01"}},
      {0, {}},
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    FillStraightLine(sc.ws());
    sc.ws().HaveFit = false;
    sc.ws().NumPoints = static_cast<std::int16_t>(c.points);
    TempDir dir;
    std::string printout = Printed(sc, dir);
    EXPECT_EQ(printout.find('\f'), std::string::npos);
    std::vector<std::string> lines = Lines(printout);
    ASSERT_EQ(lines.size(), 9u + c.tail.size()) << printout;
    EXPECT_EQ(lines[8], kHeader);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()), c.tail);
  }
}

TEST(FitReport, PrintoutsAreAppendedToThePrinterFile) {
  Scenario sc(SoftwareRealBuild());
  FillStraightLine(sc.ws());
  TempDir dir;
  std::string path = dir / "lpt1.prn";
  testing::WriteWholeFile(path, "earlier\r\n");
  sc.session().printer = MakeFilePrinter(path);
  PrintReport(sc.session());
  std::string one = ReadWholeFile(path).substr(9);
  sc.ws().HaveFit = false;
  PrintReport(sc.session());
  std::string both = ReadWholeFile(path);
  EXPECT_EQ(both.substr(0, 9 + one.size()), "earlier\r\n" + one);
  std::string second = both.substr(9 + one.size());
  EXPECT_EQ(second.find('\f'), std::string::npos);
  EXPECT_EQ(Lines(second).size(), 12u);
  EXPECT_EQ(sc.Row(1), "") << "a good printout writes nothing on the screen" << sc.Dump();
}

TEST(FitReport, APrinterThatCannotBeWrittenIsToldInOneLineAndNothingChanges) {
  Scenario sc(SoftwareRealBuild());
  FillStraightLine(sc.ws());
  Workspace before = sc.ws();
  TempDir dir;
  std::string path = dir / "missing/lpt1.prn";
  sc.session().printer = MakeFilePrinter(path);
  // Print runs over the menu screen's one-row window.
  sc.session().con().SetWindow(1, 1, 80, 1);
  sc.Type("");
  EXPECT_THROW(PrintReport(sc.session()), InputExhausted) << "the line waits for a key";
  EXPECT_EQ(sc.Row(24), "Cannot print to " + path + ": No such file or directory") << sc.Dump();
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_TRUE(sc.ws().X == before.X && sc.ws().Fx == before.Fx && sc.ws().A == before.A &&
              sc.ws().NumPoints == before.NumPoints && sc.ws().HaveFit == before.HaveFit);
}

TEST(FitReport, AMessageTooLongForTheRowIsCutRatherThanScrolled) {
  Scenario sc(SoftwareRealBuild());
  FillStraightLine(sc.ws());
  TempDir dir;
  std::string path = dir / (std::string(90, 'd') + "/lpt1.prn");
  sc.session().printer = MakeFilePrinter(path);
  sc.Type("");
  EXPECT_THROW(PrintReport(sc.session()), InputExhausted);
  EXPECT_EQ(sc.Row(24), ("Cannot print to " + path).substr(0, 79)) << sc.Dump();
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
}

TEST(FitReportScreen, TheNoteAndTheQuestionComeFirst) {
  Scenario sc(SoftwareRealBuild());
  FillStraightLine(sc.ws());
  EXPECT_FALSE(Show(sc, ""));
  const std::string expected[] = {kRule,
                                  "",
                                  "NOTE Original X and F(X) data have been normalized to increase",
                                  "the accuracy of the solution.",
                                  "",
                                  "To use the calculated equation Fn(Xn), first divide the input X",
                                  "by Xavg, plug Xn = X/Xavg into equation to get Fn(Xn), then get",
                                  "F(X) = Fn(Xn)*Favg",
                                  "",
                                  kRule,
                                  "Display original and calculated data? (Y/N=CR)"};
  for (int r = 1; r <= 11; ++r) EXPECT_EQ(sc.Row(r), expected[r - 1]) << sc.Dump();
  EXPECT_EQ(sc.Row(12), "");
}

const std::vector<std::string> kCoefficientScreen = {
    "Coefficient                Errors",
    "A1 =  2.5000000000E-01  9.0949470177E-13 Constant term",
    "A2 =  7.5000000000E-01  0.0000000000E+00",
    "",
    "Fn(Xn) = A1 + A2*Xn + A3*Xn*Xn + A4*Xn*Xn*Xn + . . .",
    "",
    "Where Xn   = X/Xavg      and Xavg =  2.0000000000E+00",
    "Where F(X) = Fn(Xn)*Favg and Favg =  8.0000000000E+00",
    "",
    "Correlation coefficient is-0.25000",
};

std::vector<std::string> Rows(const Scenario& sc, int first, int last) {
  std::vector<std::string> rows;
  for (int r = first; r <= last; ++r) rows.push_back(sc.Row(r));
  return rows;
}

TEST(FitReportScreen, AnyAnswerButYGoesStraightToTheCoefficientsOnAClearedScreen) {
  for (const char* key : {"N", "n", "{Enter}", "{Esc}", "x", "{PgDn}N"}) {
    Scenario sc(SoftwareRealBuild());
    FillStraightLine(sc.ws());
    sc.ws().CorrCoef = R(-0.25);
    ASSERT_TRUE(Show(sc, key)) << key;
    EXPECT_EQ(Rows(sc, 1, 10), kCoefficientScreen) << key << sc.Dump();
    EXPECT_EQ(Rows(sc, 11, 25), std::vector<std::string>(15)) << key << sc.Dump();
  }
}

TEST(FitReportScreen, YListsEveryPointThenTheCoefficients) {
  for (const char* key : {"Y", "y"}) {
    Scenario sc(SoftwareRealBuild());
    FillStraightLine(sc.ws());
    sc.ws().CorrCoef = R(-0.25);
    ASSERT_TRUE(Show(sc, key));
    EXPECT_EQ(
        Rows(sc, 1, 5),
        (std::vector<std::string>{
            kHeader, "  1 1.0000000000E+00 5.0000000000E+00 5.0000000000E+00 1.2500000000E-01",
            "  2 2.0000000000E+00 8.0000000000E+00 8.0000000000E+00-2.5000000000E-01",
            "  3 3.0000000000E+00 1.1000000000E+01 1.1000000000E+01 1.2500000000E-01", ""}))
        << sc.Dump();
    EXPECT_EQ(Rows(sc, 6, 15), kCoefficientScreen) << sc.Dump();
  }
}

TEST(FitReportScreen, Kurvato87RowsWrapOnTheEightyColumnScreen) {
  Scenario sc(CoprocessorBuild());
  FillStraightLine(sc.ws());
  ASSERT_TRUE(Show(sc, "Y"));
  EXPECT_EQ(sc.Row(1), kHeader);
  std::string row1 =
      "  1 1.00000000000000E+0000 5.00000000000000E+0000 5.00000000000000E+0000"
      " 1.25000000000000E-0001";
  EXPECT_EQ(sc.Row(2), row1.substr(0, 80)) << sc.Dump();
  EXPECT_EQ(sc.Row(3), row1.substr(80)) << sc.Dump();
  EXPECT_EQ(sc.Row(8), "") << "the empty line after the last row";
  EXPECT_EQ(sc.Row(9), "Coefficient                Errors") << sc.Dump();
}

// The start of point i's row, as the screen shows it in either build.
std::string RowStart(const Build& build, int i) {
  return PointNumberField(i) + RealField(Real::FromInt(i), build);
}

TEST(FitReportScreen, LongListsPauseBeforeRows21And42) {
  for (const testing::BuildCase& b : kBothBuilds) {
    struct Stop {
      const char* keys;
      int lastShown;  // 0: the report ran to its end
    };
    for (const Stop& stop : {Stop{"Y", 20}, Stop{"Yx", 41}, Stop{"Yx{Enter}", 0}}) {
      Scenario sc(b.build());
      FillPoints(sc.ws(), 45);
      bool ended = Show(sc, stop.keys);
      std::string where = std::string(b.name) + " after " + stop.keys + sc.Dump();
      if (stop.lastShown == 0) {
        EXPECT_TRUE(ended) << where;
        EXPECT_TRUE(sc.ScreenHas(RowStart(b.build(), 45))) << where;
        EXPECT_FALSE(sc.ScreenHas("HIT RETURN FOR MORE")) << "rows overwrite the prompt" << where;
        continue;
      }
      EXPECT_FALSE(ended) << where;
      EXPECT_TRUE(sc.ScreenHas(RowStart(b.build(), stop.lastShown))) << where;
      EXPECT_FALSE(sc.ScreenHas(RowStart(b.build(), stop.lastShown + 1))) << where;
      int prompt = sc.FindRow("HIT RETURN FOR MORE");
      EXPECT_EQ(sc.Row(prompt), "HIT RETURN FOR MORE") << where;
    }
  }
}

TEST(FitReportScreen, TwentyPointsFitOnTheFirstPage) {
  Scenario sc(SoftwareRealBuild());
  FillPoints(sc.ws(), 20);
  ASSERT_TRUE(Show(sc, "Y")) << "no key is wanted after the answer" << sc.Dump();
  EXPECT_FALSE(sc.ScreenHas("HIT RETURN FOR MORE"));
  EXPECT_TRUE(sc.ScreenHas(RowStart(SoftwareRealBuild(), 20) + " 4.0000000000E+01")) << sc.Dump();
  EXPECT_TRUE(sc.ScreenHas("Correlation coefficient is 1.00000")) << sc.Dump();
}

// Two points typed in, then Print: the command as a user gives it.
constexpr const char* kTypeTwoPointsAndPrint = "KA1{Enter}5{Enter}Y2{Enter}8{Enter}NP";

TEST(PrintCommand, PrintsBeforeAFitAndReturnsToTheMenu) {
  Scenario sc(SoftwareRealBuild());
  TempDir dir;
  sc.session().printer = MakeFilePrinter(dir / "lpt1.prn");
  sc.Run(kTypeTwoPointsAndPrint);
  ASSERT_EQ(sc.ws().NumPoints, 2) << sc.Dump();
  std::vector<std::string> lines = Lines(ReadWholeFile(dir / "lpt1.prn"));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()),
            (std::vector<std::string>{kHeader, "  1 1.0000000000E+00 5.0000000000E+00",
                                      "  2 2.0000000000E+00 8.0000000000E+00"}));
  EXPECT_TRUE(sc.ScreenHas("Kurvato Ver:")) << sc.Dump();
}

// The title each job is sent with, as a print queue lists it.
class TitleRecorder : public PrinterChannel {
 public:
  explicit TitleRecorder(std::vector<std::string>& titles) : titles_(titles) {}
  std::optional<std::string> PrintJob(const std::string&, const std::string& title) override {
    titles_.push_back(title);
    return std::nullopt;
  }

 private:
  std::vector<std::string>& titles_;
};

// A file's name titles its printouts until typed data replace its points.
TEST(PrintCommand, JobsAreTitledByTheDataFileUntilDataAreTyped) {
  Scenario sc(SoftwareRealBuild());
  CurrentTempDir dir;
  WriteWholeFile("pts.dat", "2\nheading\n1 1 5\n2 2 8\n");
  std::vector<std::string> titles;
  sc.session().printer = std::make_unique<TitleRecorder>(titles);
  sc.Run(std::string("Fpts{Enter}NP") + kTypeTwoPointsAndPrint);
  EXPECT_EQ(titles, (std::vector<std::string>{"pts.dat", "Kurvato report"})) << sc.Dump();
}

TEST(PrintCommand, AFailedPrintWaitsForAKeyThatThenActsAsTheNextCommand) {
  struct Case {
    const char* after;
    const char* shows;
  };
  const Case cases[] = {
      {"", "HIT RETURN FOR COMMAND MENU"},
      {"{Enter}", "Kurvato Ver:"},
      {"K", "[A]utomatic=C/R, [M]anual point sequence, or [Q]uit!"},
  };
  for (const Case& c : cases) {
    Scenario sc(SoftwareRealBuild());
    TempDir dir;
    std::string path = dir / "missing/lpt1.prn";
    sc.session().printer = MakeFilePrinter(path);
    sc.Run(std::string(kTypeTwoPointsAndPrint) + c.after);
    EXPECT_TRUE(sc.ScreenHas(c.shows)) << c.after << sc.Dump();
    if (*c.after == 0) {
      EXPECT_EQ(sc.Row(24), "Cannot print to " + path + ": No such file or directory") << sc.Dump();
    }
    if (*c.after == 'K') continue;  // a new data set is being typed
    EXPECT_EQ(sc.ws().NumPoints, 2);
    EXPECT_EQ(sc.ws().Fx[2], R(8));
    EXPECT_TRUE(sc.ws().HaveData);
  }
}

TEST(PrintCommand, AfterAFitThePaperShowsWhatTheScreenShowed) {
  for (const testing::BuildCase& b : kBothBuilds) {
    const std::string fit = "KA1{Enter}5{Enter}Y2{Enter}8{Enter}Y3{Enter}12{Enter}NL1{Enter}N";
    Scenario shown(b.build());
    shown.Run(fit);
    int first = shown.FindRow("Coefficient                Errors");
    ASSERT_NE(first, 0) << b.name << shown.Dump();
    std::vector<std::string> screen = Rows(shown, first, first + 9);

    Scenario printed(b.build());
    TempDir dir;
    printed.session().printer = MakeFilePrinter(dir / "lpt1.prn");
    printed.Run(fit + "P");
    std::vector<std::string> lines = Lines(ReadWholeFile(dir / "lpt1.prn"));
    ASSERT_EQ(lines.size(), 24u) << b.name;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 13, lines.end() - 1), screen) << b.name;
    EXPECT_EQ(lines.back(), "\f");
  }
}

}  // namespace
}  // namespace kurvato
