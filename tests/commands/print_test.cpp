#include "commands/print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "support/straight_line_fit.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::CurrentTempDir;
using testing::FillStraightLine;
using testing::kBothBuilds;
using testing::kPointHeading;
using testing::ReadWholeFile;
using testing::Scenario;
using testing::TempDir;
using testing::WriteWholeFile;

Real R(double d) {
  return Real::Exact(d);
}

std::string Printed(Scenario& sc, const TempDir& dir) {
  std::string path = dir / "lpt1.prn";
  sc.session().printer = MakeFilePrinter(path);
  PrintReport(sc.session());
  return ReadWholeFile(path);
}

TEST(Print, PrintoutAfterAFitIsTheWholeReportInCrLfLinesEndingInAFormFeed) {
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
                kPointHeading +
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

TEST(Print, PrintoutBeforeAnyFitListsPointsOnlyAndNoFormFeed) {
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
    EXPECT_EQ(lines[8], kPointHeading);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()), c.tail);
  }
}

TEST(Print, PrintoutsAreAppendedToThePrinterFile) {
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

TEST(Print, APrinterThatCannotBeWrittenIsToldInOneLineAndNothingChanges) {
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

TEST(Print, AMessageTooLongForTheRowIsCutRatherThanScrolled) {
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

std::vector<std::string> Rows(const Scenario& sc, int first, int last) {
  std::vector<std::string> rows;
  for (int r = first; r <= last; ++r) rows.push_back(sc.Row(r));
  return rows;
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
            (std::vector<std::string>{kPointHeading, "  1 1.0000000000E+00 5.0000000000E+00",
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
