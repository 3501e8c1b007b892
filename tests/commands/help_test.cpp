// The Help command over real help files in a temporary directory.
#include "commands/help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::kMenuLine;

using testing::CurrentTempDir;
using testing::kBothBuilds;
using testing::ReadWholeFile;
using testing::Scenario;
using testing::ScopedEnv;
using testing::WriteWholeFile;

constexpr const char* kNotFound = "HELP  file not found!";
constexpr const char* kNewPath = "Enter new path d:\\path\\KURVATO.HLP :";

std::string NumberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// No installed help file: only what the test puts in place is found.
struct HelpTest : ::testing::Test {
  CurrentTempDir dir;
  ScopedEnv noShare{"KURVATO_SHARE", ""};
};

TEST_F(HelpTest, ATenLineFileAndAnyKey) {
  WriteWholeFile("KURVATO.HLP", NumberedLines(10));
  Scenario sc(SoftwareRealBuild());
  sc.Run("H");
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(sc.Row(r), "line " + std::to_string(r)) << sc.Dump();
  EXPECT_EQ(sc.Row(11), "- more? -");
  EXPECT_EQ(sc.Row(12), "");
  Scenario next(SoftwareRealBuild());
  next.Run("Hx");
  EXPECT_EQ(next.Row(1), kMenuLine) << next.Dump();
}

TEST_F(HelpTest, PagesOf24LinesAndTheKeysThatEnd) {
  WriteWholeFile("KURVATO.HLP", NumberedLines(30));
  Scenario first(SoftwareRealBuild());
  first.Run("H");
  EXPECT_EQ(first.Row(24), "line 24") << first.Dump();
  EXPECT_EQ(first.Row(25), "- more? -");
  // Any other key: the prompt goes and the next page scrolls in below.
  Scenario second(SoftwareRealBuild());
  second.Run("H ");
  EXPECT_EQ(second.Row(25), "- more? -") << second.Dump();
  EXPECT_EQ(second.Row(24), "line 30");
  EXPECT_EQ(second.Row(18), "line 24");
  EXPECT_EQ(second.Row(1), "line 7");
  EXPECT_EQ(second.FindRow("- more? -"), 25);
  // N, n and Esc end at once; the next Help starts at the top again.
  for (const char* key : {"N", "n", "{Esc}"}) {
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string("H") + key);
    EXPECT_EQ(sc.Row(1), kMenuLine) << key << sc.Dump();
    Scenario again(SoftwareRealBuild());
    again.Run(std::string("H") + key + "H");
    EXPECT_EQ(again.Row(1), "line 1") << key << again.Dump();
    EXPECT_EQ(again.Row(25), "- more? -");
  }
  // After the last page any key ends the command.
  Scenario end(SoftwareRealBuild());
  end.Run("H  ");
  EXPECT_EQ(end.Row(1), kMenuLine) << end.Dump();
}

TEST_F(HelpTest, EmptyFileLongLinesAndOtherLineEnds) {
  WriteWholeFile("KURVATO.HLP", "");
  Scenario empty(SoftwareRealBuild());
  empty.Run("H");
  EXPECT_EQ(empty.Row(1), "") << empty.Dump();
  EXPECT_EQ(empty.Row(2), "- more? -");

  // Exactly 80 characters: the cursor has wrapped, so an empty row follows.
  // Longer lines show their first 80 characters only.
  std::string eighty(80, 'A');
  WriteWholeFile("KURVATO.HLP", eighty + "\r\nnext\n" + std::string(79, 'B') + "CDE\rlast");
  Scenario sc(SoftwareRealBuild());
  sc.Run("H");
  EXPECT_EQ(sc.Row(1), eighty) << sc.Dump();
  EXPECT_EQ(sc.Row(2), "");
  EXPECT_EQ(sc.Row(3), "next");
  EXPECT_EQ(sc.Row(4), std::string(79, 'B') + "C");
  EXPECT_EQ(sc.Row(5), "");
  EXPECT_EQ(sc.Row(6), "last");
  EXPECT_EQ(sc.Row(7), "- more? -");
}

TEST_F(HelpTest, NotFoundAskedUntilAnExistingPathOrNothing) {
  std::filesystem::create_directory("docs");
  WriteWholeFile("docs/My.Hlp", "mine\r\n");
  Scenario sc(SoftwareRealBuild());
  sc.Run("H");
  EXPECT_EQ(sc.Row(1), kNotFound) << sc.Dump();
  EXPECT_EQ(sc.Row(2), kNewPath);
  EXPECT_EQ(sc.frontEnd().Bells(), 2);

  // Wildcards never count, even when they match; a missing path is asked again.
  Scenario wild(SoftwareRealBuild());
  wild.Run("Hdocs\\*.hlp{Enter}docs/my.hl?{Enter}nope.hlp{Enter}");
  EXPECT_EQ(wild.Row(7), kNotFound) << wild.Dump();
  EXPECT_EQ(wild.Row(8), kNewPath);
  EXPECT_EQ(wild.ws().HelpPath, "nope.hlp");
  EXPECT_EQ(wild.frontEnd().Bells(), 8);

  Scenario give(SoftwareRealBuild());
  give.Run("Hnope.hlp{Enter}{Enter}");
  EXPECT_EQ(give.ws().HelpPath, "Kurvato.HLP");
  EXPECT_EQ(give.Row(1), kMenuLine) << give.Dump();

  // A path that is found stays in use: the next Help asks nothing.
  Scenario found(SoftwareRealBuild());
  found.Run("HDOCS\\MY.HLP{Enter}NH");
  EXPECT_EQ(found.ws().HelpPath, "DOCS\\MY.HLP");
  EXPECT_EQ(found.Row(1), "mine") << found.Dump();
  EXPECT_EQ(found.Row(2), "- more? -");
}

TEST_F(HelpTest, TheDefaultNameInAnyCaseAndTheInstalledFile) {
  WriteWholeFile("kurvato.hlp", "lower case\r\n");
  Scenario sc(SoftwareRealBuild());
  sc.Run("H");
  EXPECT_EQ(sc.Row(1), "lower case") << sc.Dump();
  ::unlink("kurvato.hlp");

  testing::TempDir share;
  WriteWholeFile(share / "KURVATO.HLP", "installed\r\n");
  ScopedEnv useShare("KURVATO_SHARE", share.path().string());
  Scenario installed(SoftwareRealBuild());
  installed.Run("H");
  EXPECT_EQ(installed.Row(1), "installed") << installed.Dump();
  EXPECT_EQ(installed.ws().HelpPath, "KURVATO.HLP");
  // A help file in the current directory comes first.
  WriteWholeFile("KURVATO.HLP", "here\r\n");
  Scenario here(SoftwareRealBuild());
  here.Run("H");
  EXPECT_EQ(here.Row(1), "here") << here.Dump();
}

// The help file that cannot be read after the test: a line, a key, and the
// program goes on with its data.
TEST_F(HelpTest, UnreadableOrVanishedFileEndsTheCommandOnly) {
  constexpr const char* kTwoPoints = "KA1{Enter}2{Enter}{Enter}3{Enter}4{Enter}N";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"read error", [] { ASSERT_EQ(::symlink("/proc/self/mem", "KURVATO.HLP"), 0); },
       "Input/output error"},
      {"vanished", [] { ASSERT_EQ(::symlink("gone.hlp", "KURVATO.HLP"), 0); },
       "No such file or directory"},
      {"a pipe", [] { ::mkfifo("KURVATO.HLP", 0644); }, "Not a regular file"},
  };
  for (const Case& c : cases) {
    ::unlink("KURVATO.HLP");
    c.make();
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string(kTwoPoints) + "H");
    EXPECT_EQ(sc.Row(1), std::string("Cannot read the help file KURVATO.HLP: ") + c.reason)
        << c.name << sc.Dump();
    EXPECT_EQ(sc.Row(2), "- more? -");
    Scenario after(SoftwareRealBuild());
    after.Run(std::string(kTwoPoints) + "H " + "{Enter}");
    EXPECT_EQ(after.Row(1), kMenuLine) << c.name << after.Dump();
    EXPECT_TRUE(after.ws().HaveData);
    EXPECT_EQ(after.ws().NumPoints, 2);
    EXPECT_EQ(after.ws().Fx[2], Real::FromInt(4));
  }
}

// The help file that comes with the program: what the viewer relies on.
TEST(ShippedHelpFile, FoundFromTheBuildTreeAndShownWhole) {
  CurrentTempDir dir;
  std::string text = ReadWholeFile(std::string(KURVATO_SOURCE_DIR) + "/share/KURVATO.HLP");
  ASSERT_FALSE(text.empty());
  std::size_t start = 0;
  int lines = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "line " << lines + 1 << " has no CR LF";
    std::string line = text.substr(start, end - start);
    EXPECT_LT(line.size(), 80u) << line;
    EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << line;
    start = end + 2;
    ++lines;
  }
  EXPECT_NE(text.find("kurvato@kurvato.example"), std::string::npos);

  {
    // Without KURVATO_SHARE a program run from its build tree finds it.
    ScopedEnv unset("KURVATO_SHARE", std::nullopt);
    Scenario sc(SoftwareRealBuild());
    sc.Run("H");
    EXPECT_EQ(sc.Row(25), "- more? -") << sc.Dump();
    EXPECT_FALSE(sc.ScreenHas(kNotFound));
  }
  ScopedEnv share("KURVATO_SHARE", std::string(KURVATO_SOURCE_DIR) + "/share");
  for (const auto& b : kBothBuilds) {
    // Every page can be turned, and the last key ends the command.
    Scenario whole(b.build());
    whole.Run("H" + std::string(static_cast<std::size_t>((lines + 23) / 24), ' '));
    EXPECT_EQ(whole.Row(1), kMenuLine) << b.name << whole.Dump();
  }
}

std::vector<std::string> ShippedHelpLines() {
  std::istringstream text(ReadWholeFile(std::string(KURVATO_SOURCE_DIR) + "/share/KURVATO.HLP"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The viewer shows 24 lines a page and the first page lists the others by
// number: each must begin with its heading (a first word in capitals),
// whatever was written above it.
TEST(ShippedHelpFile, EveryPageBeginsWithAHeading) {
  std::vector<std::string> lines = ShippedHelpLines();
  ASSERT_GT(lines.size(), 24u);
  for (std::size_t first = 24; first < lines.size(); first += 24) {
    std::istringstream words(lines[first]);
    std::string word;
    words >> word;
    bool capitals = !word.empty();
    for (char c : word) capitals = capitals && std::isupper(static_cast<unsigned char>(c));
    EXPECT_TRUE(capitals) << "page " << first / 24 + 1 << " begins with \"" << lines[first] << '"';
  }
}

// The first session of the help file, typed as it stands there, in a folder
// laid out as the sources are: the sample it reads must be where it says.
TEST(ShippedHelpFile, TheFirstSessionWorksAsWritten) {
  std::vector<std::string> lines = ShippedHelpLines();
  std::string keys;
  int commands = 0;
  bool inSession = false;
  for (const std::string& line : lines) {
    if (line == "  A FIRST SESSION") inSession = true;
    if (line == "  TYPING NUMBERS") break;
    // A command: four blanks, its letter and its keys; the comment from column 41.
    if (!inSession || line.size() < 5 || line.compare(0, 4, "    ") != 0 ||
        !std::isupper(static_cast<unsigned char>(line[4]))) {
      continue;
    }
    std::istringstream words(line.substr(4, 36));
    for (std::string word; words >> word;) keys += word == "Enter" ? "{Enter}" : word;
    ++commands;
  }
  ASSERT_EQ(commands, 6) << keys;
  ASSERT_EQ(keys.rfind('Q'), keys.size() - 1) << keys;

  for (const auto& b : kBothBuilds) {
    CurrentTempDir dir;
    std::filesystem::create_directory_symlink(std::string(KURVATO_SOURCE_DIR) + "/share", "share");
    Scenario sc(b.build());
    sc.Run(keys);
    EXPECT_EQ(sc.ws().NumPoints, 17) << b.name << " " << keys;
    EXPECT_TRUE(sc.ws().HaveFit) << b.name;
    EXPECT_EQ(sc.ws().NumTerms, 3) << b.name;
    EXPECT_EQ(ReadWholeFile("myrocket.dat").rfind(" 17 = Total number of data points", 0), 0u)
        << b.name;
  }
}

}  // namespace
}  // namespace kurvato
