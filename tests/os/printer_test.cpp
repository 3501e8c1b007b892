#include "os/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::ReadWholeFile;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WriteWholeFile;

const std::string kJob = "line one\r\nline two\r\n\f\r\n";
const std::string kTitle = "Kurvato report";

TEST(FilePrinter, AppendsEveryPrintoutToTheFile) {
  TempDir dir;
  std::string path = dir / "lpt1.prn";
  auto printer = MakeFilePrinter(path);
  EXPECT_EQ(printer->PrintJob(kJob, kTitle), std::nullopt);
  EXPECT_EQ(printer->PrintJob("second\r\n", kTitle), std::nullopt);
  EXPECT_EQ(ReadWholeFile(path), kJob + "second\r\n");
}

TEST(FilePrinter, AFileThatCannotBeWrittenGivesOneLine) {
  TempDir dir;
  ::mkfifo((dir / "fifo").c_str(), 0600);
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {dir / "missing/lpt1.prn",
       "Cannot print to " + (dir / "missing/lpt1.prn") + ": No such file or directory"},
      {dir.path().string(), "Cannot print to " + dir.path().string() + ": Is a directory"},
      {"/dev/full", "Cannot print to /dev/full: No space left on device"},
      // Nobody reads the FIFO: the open must fail at once, not wait for a reader.
      {dir / "fifo", "Cannot print to " + (dir / "fifo") + ": No such device or address"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeFilePrinter(c.path)->PrintJob(kJob, kTitle), c.message) << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// A stand-in for lp in a directory of its own, which the test puts first on PATH.
class FakeLp {
 public:
  explicit FakeLp(const std::string& script)
      : path_(std::string(dir_ / "") + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "")),
        env_("PATH", path_) {
    std::string lp = dir_ / "lp";
    WriteWholeFile(lp, "#!/bin/sh\n" + script + "\n");
    ::chmod(lp.c_str(), 0755);
  }
  std::string operator/(const std::string& name) const { return dir_ / name; }

 private:
  TempDir dir_;
  std::string path_;
  ScopedEnv env_;
};

TEST(SystemPrinter, SendsThePrintoutToLpSilentOnItsStandardInput) {
  FakeLp lp("printf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"; cat > \"$(dirname \"$0\")/job\"");
  // The title reaches lp as one argument, blanks and all, with no shell between.
  EXPECT_EQ(MakeSystemPrinter()->PrintJob(kJob, "my data\\run 1.dat"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(lp / "args"), "-s|-t|my data\\run 1.dat|");
  EXPECT_EQ(ReadWholeFile(lp / "job"), kJob);
}

TEST(SystemPrinter, ALargePrintoutIsWrittenWhileLpTalks) {
  // lp writes more than a pipe holds before it reads: the printer must read
  // its messages while it writes, or both would wait for ever.
  FakeLp lp("head -c 200000 /dev/zero | tr '\\0' x >&2; cat > \"$(dirname \"$0\")/job\"");
  std::string big(300000, 'p');
  EXPECT_EQ(MakeSystemPrinter()->PrintJob(big, kTitle), std::nullopt);
  EXPECT_EQ(ReadWholeFile(lp / "job"), big);
}

TEST(SystemPrinter, EveryFailureOfLpIsOneLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"echo 'lp: Error - No default destination.' >&2; exit 1",
       "Printer not available: No default destination."},
      {"printf '\\nlp: The printer or class does not exist.\\nmore\\n' >&2; exit 1",
       "Printer not available: The printer or class does not exist."},
      {"exit 3", "Printer not available: lp ended with status 3"},
      {"kill -9 $$", "Printer not available: lp was stopped by signal 9"},
      // lp gone before it has read the printout: the program must not die of
      // SIGPIPE, and the job is not taken as printed.
      {"exit 0", "Printer not available: lp did not take the whole printout"},
  };
  std::string big(1 << 20, 'p');
  // Whatever the test runner inherited, SIGPIPE here is as a program starts with.
  struct sigaction fatal {
  }, saved{};
  fatal.sa_handler = SIG_DFL;
  ::sigaction(SIGPIPE, &fatal, &saved);
  for (const Case& c : cases) {
    FakeLp lp(c.script);
    EXPECT_EQ(MakeSystemPrinter()->PrintJob(big, kTitle), c.message) << c.script;
  }
  ::sigaction(SIGPIPE, &saved, nullptr);
}

bool ProcessGone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  std::size_t paren = line.rfind(')');
  return paren != std::string::npos && line.size() > paren + 2 && line[paren + 2] == 'Z';
}

TEST(SystemPrinter, AnLpThatNeverEndsIsStoppedWithEverythingItStarted) {
  FakeLp lp("sleep 60 & echo $! > \"$(dirname \"$0\")/child\"; wait");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(MakeSystemPrinter(std::chrono::milliseconds(300))->PrintJob(kJob, kTitle),
            "Printer not available: lp did not finish");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  pid_t child = std::stoi(ReadWholeFile(lp / "child"));
  for (int i = 0; i < 200 && !ProcessGone(child); ++i) ::usleep(10000);
  EXPECT_TRUE(ProcessGone(child)) << "the sleep lp started is still running";
}

TEST(SystemPrinter, NoLpOnThePath) {
  TempDir empty;
  ScopedEnv path("PATH", empty.path().string());
  EXPECT_EQ(MakeSystemPrinter()->PrintJob(kJob, kTitle),
            "Printer not available: no lp command is installed");
}

TEST(SystemPrinter, TheRealLpWithItsSchedulerDown) {
  if (::access("/usr/bin/lp", X_OK) != 0) GTEST_SKIP() << "lp is not installed (cups-client)";
  TempDir dir;
  ScopedEnv server("CUPS_SERVER", dir / "no-cupsd.sock");
  ScopedEnv lpdest("LPDEST", std::nullopt);
  ScopedEnv printer("PRINTER", std::nullopt);
  ScopedEnv home("HOME", dir.path().string());  // no lpoptions of the user's own
  ScopedEnv root("CUPS_SERVERROOT", dir.path().string());
  std::optional<std::string> message = MakeSystemPrinter()->PrintJob(kJob, kTitle);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->rfind("Printer not available: ", 0), 0u) << *message;
  EXPECT_GT(message->size(), std::string("Printer not available: ").size()) << *message;
  EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
}

}  // namespace
}  // namespace kurvato
