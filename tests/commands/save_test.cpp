// Save: the file it writes in both builds, the question for an existing file,
// and writes that fail without losing anything.
#include "commands/save.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/data_files.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::kMenuLine;

using testing::BuildCase;
using testing::CurrentTempDir;
using testing::kBothBuilds;
using testing::ReadWholeFile;
using testing::RunCommand;
using testing::Scenario;
using testing::SetPoints;
using testing::UnwritableDir;
using testing::WriteWholeFile;

constexpr const char* kHeading =
    "  I         X                F(X)              F(X) CALC             RESID";

// (-1.5, 2.25), (0, -0.125), (3, 1024), typed.
constexpr const char* kTypedPoints =
    "KA-1.5{Enter}2.25{Enter}{Enter}0{Enter}-0.125{Enter}{Enter}3{Enter}1024{Enter}N";

// The standard real field of the values used here, as each build writes it.
std::string F(const BuildCase& b, double v) {
  static const std::map<double, std::pair<const char*, const char*>> fields = {
      {-1.5, {"-1.5000000000E+00", "-1.50000000000000E+0000"}},
      {2.25, {" 2.2500000000E+00", " 2.25000000000000E+0000"}},
      {0.0, {" 0.0000000000E+00", " 0.00000000000000E+0000"}},
      {-0.125, {"-1.2500000000E-01", "-1.25000000000000E-0001"}},
      {3.0, {" 3.0000000000E+00", " 3.00000000000000E+0000"}},
      {1024.0, {" 1.0240000000E+03", " 1.02400000000000E+0003"}},
      {2.0, {" 2.0000000000E+00", " 2.00000000000000E+0000"}},
      {-0.25, {"-2.5000000000E-01", "-2.50000000000000E-0001"}},
      {0.5, {" 5.0000000000E-01", " 5.00000000000000E-0001"}},
      {0.125, {" 1.2500000000E-01", " 1.25000000000000E-0001"}},
      {0.001953125, {" 1.9531250000E-03", " 1.95312500000000E-0003"}},
  };
  const auto& f = fields.at(v);
  return b.build().extended ? f.second : f.first;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0, end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

std::vector<std::string> DataBlock(const BuildCase& b) {
  return {"  3 = Total number of data points", kHeading, "  1 " + F(b, -1.5) + " " + F(b, 2.25),
          "  2 " + F(b, 0) + " " + F(b, -0.125), "  3 " + F(b, 3) + " " + F(b, 1024)};
}

TEST(Save, ThreePointsMakeFiveLines) {
  for (const auto& b : kBothBuilds) {
    CurrentTempDir dir;
    Scenario sc(b.build());
    sc.Run(std::string(kTypedPoints) + "Sthree{Enter}");
    EXPECT_EQ(sc.Row(1), "Enter filename (d:xxxxxxxx.xxx) three") << b.name << sc.Dump();
    EXPECT_EQ(sc.Row(2), "");
    EXPECT_EQ(sc.Row(3), "Data saved in file: three.dat");
    EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
    EXPECT_EQ(ReadWholeFile("three.dat"), CrLf(DataBlock(b))) << b.name;
    EXPECT_EQ(sc.ws().DataFileName, "three.dat");
    // A name with a "." keeps it.
    Scenario txt(b.build());
    txt.Run(std::string(kTypedPoints) + "Sthree.txt{Enter}");
    EXPECT_EQ(ReadWholeFile("three.txt"), CrLf(DataBlock(b)));
  }
}

TEST(Save, TheFitBlockAfterAnOrderTwoFit) {
  for (const auto& b : kBothBuilds) {
    CurrentTempDir dir;
    Scenario sc(b.build());
    Workspace& ws = sc.ws();
    SetPoints(ws, {-1.5, 0, 3}, {2.25, -0.125, 1024});
    ws.HaveFit = true;
    ws.NumTerms = 3;
    ws.A[1] = Real::Exact(0.5);
    ws.A[2] = Real::Exact(-0.25);
    ws.A[3] = Real::Exact(0.125);
    ws.CoefErrors[1] = Real::Exact(0.001953125);
    ws.CoefErrors[2] = Real();
    ws.CoefErrors[3] = Real::Exact(3);
    ws.Xavg = Real::Exact(0.5);
    ws.Favg = Real::Exact(2);
    ws.CorrCoef = Real::FromDouble(0.99876);
    double fcalc[] = {1, -0.0625, 512}, resid[] = {-0.125, 0, 0.25};
    for (int i = 1; i <= 3; ++i) {
      ws.FCalc[i] = Real::Exact(fcalc[i - 1]);
      ws.Resid[i] = Real::Exact(resid[i - 1]);
    }
    RunCommand(sc, Save, "fit{Enter}");
    std::vector<std::string> expected = {
        "  3 = Total number of data points",
        kHeading,
        "  1 " + F(b, -1.5) + " " + F(b, 2.25) + " " + F(b, 2) + " " + F(b, -0.25),
        "  2 " + F(b, 0) + " " + F(b, -0.125) + " " + F(b, -0.125) + " " + F(b, 0),
        "  3 " + F(b, 3) + " " + F(b, 1024) + " " + F(b, 1024) + " " + F(b, 0.5),
        "",
        "Coefficient                Errors",
        "A1" + F(b, 0.5) + " " + F(b, 0.001953125) + " Constant term",
        "A2" + F(b, -0.25) + " " + F(b, 0),
        "A3" + F(b, 0.125) + " " + F(b, 3),
        "",
        "Fn(Xn) = A1 + A2*Xn + A3*Xn*Xn + A4*Xn*Xn*Xn + . . .",
        "",
        "Where Xn   = X/Xavg      and Xavg = " + F(b, 0.5),
        "Where F(X) = Fn(Xn)*Favg and Favg = " + F(b, 2),
        "",
        "Correlation coefficient is 0.99876",
    };
    EXPECT_EQ(Lines(ReadWholeFile("fit.dat")), expected) << b.name;
    EXPECT_EQ(expected[2].size(), b.build().extended ? 99u : 75u);
  }
}

TEST(Save, AfterARealFitTwelveLinesMore) {
  for (const auto& b : kBothBuilds) {
    CurrentTempDir dir;
    Scenario sc(b.build());
    sc.Run(std::string(kTypedPoints) + "L2{Enter}NSfit{Enter}");
    ASSERT_TRUE(sc.ws().HaveFit) << b.name << sc.Dump();
    std::vector<std::string> lines = Lines(ReadWholeFile("fit.dat"));
    ASSERT_EQ(lines.size(), 5u + 12u) << b.name;
    for (int row = 2; row < 5; ++row) {
      EXPECT_EQ(lines[row].size(), b.build().extended ? 99u : 75u) << lines[row];
    }
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Coefficient                Errors");
    EXPECT_TRUE(lines[7].starts_with("A1") && lines[7].ends_with(" Constant term")) << lines[7];
    EXPECT_TRUE(lines[8].starts_with("A2") && lines[9].starts_with("A3"));
    EXPECT_EQ(lines[11], "Fn(Xn) = A1 + A2*Xn + A3*Xn*Xn + A4*Xn*Xn*Xn + . . .");
    EXPECT_TRUE(lines[13].starts_with("Where Xn   = X/Xavg      and Xavg = "));
    EXPECT_TRUE(lines[14].starts_with("Where F(X) = Fn(Xn)*Favg and Favg = "));
    EXPECT_TRUE(lines[16].starts_with("Correlation coefficient is"));
    EXPECT_EQ(lines[16].size(), 26u + 8u);
  }
}

TEST(Save, TheQuestionForAnExistingFile) {
  CurrentTempDir dir;
  const std::string old = std::string("old\nbytes\0\x1a kept", 17);
  const std::string question = "File = old.dat already exists: OverWrite, Append, C/R?";
  // Enter or Esc: nothing written, the old file byte for byte; other keys beep.
  for (const char* keys : {"{Enter}", "{Esc}", "x{PgDn}q{Enter}"}) {
    WriteWholeFile("old.dat", old);
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string(kTypedPoints) + "Sold{Enter}" + keys);
    EXPECT_EQ(sc.Row(2), question) << keys << sc.Dump();
    EXPECT_EQ(ReadWholeFile("old.dat"), old) << keys;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << keys;
    EXPECT_EQ(sc.FindRow("Data saved"), 0);
  }
  Scenario beeps(SoftwareRealBuild());
  beeps.Run(std::string(kTypedPoints) + "Sold{Enter}xq{Enter}");
  EXPECT_EQ(beeps.frontEnd().Bells(), 2 + 2 + 2);

  // Append: the old bytes stay in front of the new block.
  Scenario append(SoftwareRealBuild());
  append.Run(std::string(kTypedPoints) + "SOLD.DAT{Enter}a");
  EXPECT_EQ(append.Row(2), question.substr(0, 7) + "OLD.DAT" + question.substr(14) + "A")
      << append.Dump();
  EXPECT_EQ(append.Row(4), "Data saved in file: OLD.DAT");
  EXPECT_EQ(ReadWholeFile("old.dat"), old + CrLf(DataBlock(kBothBuilds[0])));
  // OverWrite: only the new block.
  Scenario over(SoftwareRealBuild());
  over.Run(std::string(kTypedPoints) + "Sold{Enter}o");
  EXPECT_EQ(ReadWholeFile("old.dat"), CrLf(DataBlock(kBothBuilds[0])));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// A file that cannot be written: one line that says why, the old file as it
// was, and the program goes on with its data.
void ExpectRefused(const std::string& keys, const std::string& name, const std::string& reason) {
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kTypedPoints) + "S" + keys);
  std::string message = "ERROR: Cannot write " + name + ": ";
  int row = sc.FindRow(message);
  ASSERT_NE(row, 0) << keys << sc.Dump();
  if (!reason.empty()) {
    EXPECT_EQ(sc.Row(row), message + reason) << keys;
  }
  EXPECT_EQ(sc.FindRow("Data saved"), 0);
  EXPECT_TRUE(sc.ws().HaveData);
  EXPECT_EQ(sc.ws().NumPoints, 3);
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
}

TEST(Save, WritesThatFailLoseNothing) {
  CurrentTempDir dir;
  ExpectRefused("/dev/./full{Enter}O", "/dev/./full", "No space left on device");
  ExpectRefused("\\dev\\.\\full{Enter}A", "\\dev\\.\\full", "No space left on device");
  ExpectRefused("nowhere\\x.dat{Enter}", "nowhere\\x.dat", "Path not found");
  ExpectRefused("C:\\x.dat{Enter}", "C:\\x.dat", "Path not found");
  std::filesystem::create_directory("folder.dat");
  ExpectRefused("folder{Enter}", "folder.dat", "Is a directory");
  // The program goes on: the next command runs.
  Scenario sc(SoftwareRealBuild());
  sc.Run(std::string(kTypedPoints) + "S/dev/./full{Enter}O{Enter}");
  EXPECT_EQ(sc.Row(1), kMenuLine) << sc.Dump();
}

// A folder where no new file may be made: no new file, but a file the user
// may write is overwritten or appended to in place, nothing left beside it.
TEST(Save, AReadOnlyDirectoryTakesNoNewFileButWritesItsFilesInPlace) {
  CurrentTempDir dir;
  std::filesystem::create_directory("ro");
  WriteWholeFile("ro/old.dat", "old\r\n");
  UnwritableDir ro("ro");
  if (!ro.usable()) GTEST_SKIP() << "no way to make a directory read-only here";
  ExpectRefused("ro\\new{Enter}", "ro\\new.dat", "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("ro"), {}), 1);

  const std::string block = CrLf(DataBlock(kBothBuilds[0]));
  Scenario append(SoftwareRealBuild());
  append.Run(std::string(kTypedPoints) + "Sro\\old{Enter}A");
  EXPECT_NE(append.FindRow("Data saved in file: ro\\old.dat"), 0) << append.Dump();
  EXPECT_EQ(ReadWholeFile("ro/old.dat"), "old\r\n" + block);
  Scenario over(SoftwareRealBuild());
  over.Run(std::string(kTypedPoints) + "Sro\\old{Enter}O");
  EXPECT_NE(over.FindRow("Data saved in file: ro\\old.dat"), 0) << over.Dump();
  EXPECT_EQ(ReadWholeFile("ro/old.dat"), block);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("ro"), {}), 1);
}

TEST(Save, AFullDiskKeepsTheOldFile) {
  CurrentTempDir dir;
  std::filesystem::create_directory("disk");
  if (::mount("kurvato", (dir / "disk").c_str(), "tmpfs", 0, "size=12k") != 0) {
    GTEST_SKIP() << "cannot mount a small file system here";
  }
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount(at.c_str()); }
  } unmount{dir / "disk"};
  std::string old = "old\r\n" + std::string(5000, 'x');
  WriteWholeFile("disk/old.dat", old);
  Scenario sc(SoftwareRealBuild());
  SetPoints(sc.ws(), std::vector<double>(300, -1.5), std::vector<double>(300, 1024));
  RunCommand(sc, Save, "disk\\old{Enter}O");
  EXPECT_NE(sc.FindRow("ERROR: Cannot write disk\\old.dat: No space left on device"), 0)
      << sc.Dump();
  EXPECT_EQ(ReadWholeFile("disk/old.dat"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("disk"), {}), 1);
}

// The program itself over a key script, under a file size limit of 0 as
// `ulimit -f 0` sets it: the screen it ends with, or "" when it did not exit.
std::string RunUnderNoFileSizeLimit(const std::string& keys, int& exitStatus) {
  WriteWholeFile("keys.txt", keys);
  int out[2];
  if (::pipe(out) != 0) return "";
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // As a shell leaves it: the default action for SIGXFSZ ends the process.
    ::signal(SIGXFSZ, SIG_DFL);
    const char* program = KURVATO_BINARY_DIR "/src/kurvato";
    ::execl(program, program, "--keys", "keys.txt", "--print-screen", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string screen;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    screen.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "";
  exitStatus = WEXITSTATUS(status);
  std::filesystem::remove("keys.txt");
  return screen;
}

// Save under the limit tells the write error in one line, the program goes on
// with its data, and neither the old file nor a temporary file is touched or
// left.
TEST(Save, AFileSizeLimitIsAWriteError) {
  CurrentTempDir dir;
  WriteWholeFile("old.dat", "old\r\n");
  for (const char* answer : {"O", "A"}) {
    SCOPED_TRACE(answer);
    int status = -1;
    std::string screen =
        RunUnderNoFileSizeLimit(kTypedPoints + ("Sold{Enter}" + std::string(answer)), status);
    EXPECT_EQ(status, 0) << screen;
    EXPECT_NE(screen.find("\nERROR: Cannot write old.dat: File too large\n\n"), std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("Data saved"), std::string::npos);
    EXPECT_EQ(ReadWholeFile("old.dat"), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
  }
  // The data is still there after it: the editor lists the points.
  int status = -1;
  std::string screen =
      RunUnderNoFileSizeLimit(std::string(kTypedPoints) + "Sold{Enter}O{Enter}E", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(screen.find("pt:  3  X =  3.0000000000E+00  F(x) =  1.0240000000E+03"),
            std::string::npos)
      << screen;
}

}  // namespace
}  // namespace kurvato
