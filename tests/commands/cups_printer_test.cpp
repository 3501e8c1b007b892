// A printout through a real CUPS scheduler that the test starts for itself:
// cupsd in the foreground with every file it uses in a private directory, a
// raw queue whose backend captures the bytes, and the system printer's lp job
// sent to it. Needs the packages cups-daemon and cups-client.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "commands/print.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using namespace std::chrono_literals;
using testing::ReadWholeFile;
using testing::Scenario;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WriteWholeFile;
using Clock = std::chrono::steady_clock;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLp = "/usr/bin/lp";
constexpr auto kPatience = 10s;  // for each step; all of them take milliseconds

std::string CupsExec() {
  for (const char* dir : {"/usr/lib/cups", "/usr/libexec/cups"}) {
    std::string path = std::string(dir) + "/daemon/cups-exec";
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Starts a program (no shell) with its output appended to a file.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& outputPath, bool dieWithTest) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (dieWithTest) ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  int null = ::open("/dev/null", O_RDONLY);
  if (out >= 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
  }
  if (null >= 0) ::dup2(null, STDIN_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

// The exit status, or -1 when the program did not end in time (it is then killed).
int AwaitExit(pid_t pid, Clock::duration patience) {
  Clock::time_point deadline = Clock::now() + patience;
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(5ms);
  }
}

bool SocketAccepts(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// Copies the job to the file its device URI names, through a temporary name
// so that the test never sees half of it, and the job's title beside it.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Kurvato test capture"'; exit 0; fi
out=${DEVICE_URI#capture:}
printf '%s' "$3" > "$out.title"
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$out.part" && mv "$out.part" "$out"
)";

class CupsScheduler {
 public:
  explicit CupsScheduler(const TempDir& dir) : dir_(dir) {}
  ~CupsScheduler() { Stop(); }
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  std::string Socket() const { return dir_ / "cups.sock"; }
  std::string Log() const {
    return "cupsd output:\n" + ReadWholeFile(dir_ / "cupsd.out") + "\nerror_log:\n" +
           ReadWholeFile(dir_ / "log/error_log");
  }

  // Writes a configuration that keeps every file in the directory and starts
  // cupsd on it; an empty string when it accepts connections.
  std::string Start() {
    namespace fs = std::filesystem;
    const fs::path& d = dir_.path();
    for (const char* sub : {"conf", "bin/daemon", "bin/backend", "bin/filter", "data/banners",
                            "cache", "spool", "state", "tmp", "log", "client"}) {
      fs::create_directories(d / sub);
    }
    fs::create_symlink(CupsExec(), d / "bin/daemon/cups-exec");
    fs::create_symlink("/usr/share/cups/mime", d / "data/mime");
    std::string backend = dir_ / "bin/backend/capture";
    WriteWholeFile(backend, kCaptureBackend);
    // Owner-only permissions make cupsd run the backend as its own user rather
    // than as lp, so it can write the capture file here.
    fs::permissions(backend, fs::perms::owner_all);

    WriteWholeFile(dir_ / "conf/cupsd.conf",
                   "Listen " + Socket() +
                       "\n"
                       "WebInterface No\n"
                       "Browsing No\n"
                       "DefaultAuthType None\n"
                       "LogLevel debug\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                       "</Policy>\n");
    std::string files;
    for (auto [key, sub] : {std::pair{"ServerRoot", "conf"},
                            {"ServerBin", "bin"},
                            {"DataDir", "data"},
                            {"CacheDir", "cache"},
                            {"RequestRoot", "spool"},
                            {"TempDir", "tmp"},
                            {"StateDir", "state"},
                            {"AccessLog", "log/access_log"},
                            {"ErrorLog", "log/error_log"},
                            {"PageLog", "log/page_log"},
                            {"Printcap", "printcap"}}) {
      files += std::string(key) + " " + (dir_ / sub) + "\n";
    }
    WriteWholeFile(dir_ / "conf/cups-files.conf", files);

    pid_ =
        Spawn({kCupsd, "-f", "-c", dir_ / "conf/cupsd.conf", "-s", dir_ / "conf/cups-files.conf"},
              dir_ / "cupsd.out", true);
    Clock::time_point deadline = Clock::now() + kPatience;
    while (!SocketAccepts(Socket())) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return "cupsd ended at start-up";
      }
      if (Clock::now() >= deadline) return "cupsd did not open its socket";
      std::this_thread::sleep_for(10ms);
    }
    return {};
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (AwaitExit(pid_, 5s) < 0) ADD_FAILURE() << "cupsd did not stop on SIGTERM";
    pid_ = -1;
  }

  // A CUPS command line tool against this scheduler; its exit status.
  int Tool(std::vector<std::string> argv) {
    return AwaitExit(Spawn(argv, dir_ / "tools.out", false), kPatience);
  }

 private:
  const TempDir& dir_;
  pid_t pid_ = -1;
};

// Waits for the capture backend's file; empty when none came in time.
std::string AwaitCapture(const std::string& path) {
  Clock::time_point deadline = Clock::now() + kPatience;
  while (!std::filesystem::exists(path)) {
    if (Clock::now() >= deadline) return {};
    std::this_thread::sleep_for(10ms);
  }
  return ReadWholeFile(path);
}

void FillReport(Workspace& ws) {
  ws.NumPoints = 2;
  ws.X[1] = Real::FromInt(1);
  ws.X[2] = Real::FromInt(2);
  ws.Fx[1] = Real::FromInt(3);
  ws.Fx[2] = Real::FromInt(5);
  ws.FCalc[1] = Real::Exact(0.75);
  ws.FCalc[2] = Real::Exact(1.25);
  ws.NumTerms = 2;
  ws.A[1] = Real::Exact(0.25);
  ws.A[2] = Real::Exact(0.5);
  ws.Xavg = Real::Exact(1.5);
  ws.Favg = Real::FromInt(4);
  ws.CorrCoef = Real::FromInt(1);
  ws.HaveData = ws.HaveFit = true;
}

TEST(CupsPrinter, APrintoutReachesARealSchedulerByteForByte) {
  for (const char* tool : {kCupsd, kLpadmin, kLp}) {
    if (::access(tool, X_OK) != 0) {
      GTEST_SKIP() << tool << " is not installed (packages cups-daemon and cups-client)";
    }
  }
  if (CupsExec().empty()) GTEST_SKIP() << "cups-exec is not installed (package cups-daemon)";

  TempDir dir;
  CupsScheduler cups(dir);
  ScopedEnv server("CUPS_SERVER", cups.Socket());
  ScopedEnv lpdest("LPDEST", std::nullopt);
  ScopedEnv printerEnv("PRINTER", std::nullopt);
  // No client.conf or lpoptions of the machine's or the user's own.
  ScopedEnv clientRoot("CUPS_SERVERROOT", dir / "client");
  ScopedEnv home("HOME", dir / "client");
  ASSERT_EQ(cups.Start(), "") << cups.Log();

  // What the same report puts in a printer file: the bytes to expect.
  Scenario sc(SoftwareRealBuild());
  FillReport(sc.ws());
  sc.session().printer = MakeFilePrinter(dir / "expected.prn");
  PrintReport(sc.session());
  std::string expected = ReadWholeFile(dir / "expected.prn");
  ASSERT_NE(expected.find('\f'), std::string::npos);

  std::string capture = dir / "capture.prn";
  ASSERT_EQ(cups.Tool({kLpadmin, "-p", "capture", "-E", "-v", "capture:" + capture}), 0)
      << ReadWholeFile(dir / "tools.out") << cups.Log();

  // A queue but no default destination yet: lp refuses, and the user is told.
  sc.session().printer = MakeSystemPrinter(kPatience);
  EXPECT_EQ(sc.session().printer->PrintJob(expected, "Kurvato report"),
            "Printer not available: No default destination.");

  ASSERT_EQ(cups.Tool({kLpadmin, "-d", "capture"}), 0) << ReadWholeFile(dir / "tools.out");
  PrintReport(sc.session());
  EXPECT_EQ(sc.FindRow("Printer not available"), 0) << sc.Dump();
  std::string printed = AwaitCapture(capture);
  EXPECT_EQ(printed, expected) << (printed.empty() ? cups.Log() : "");
  // Data typed in have no file name: the queue lists the job under a plain title.
  EXPECT_EQ(ReadWholeFile(capture + ".title"), "Kurvato report");

  // Data read from a file: the job carries the file's name as it was typed.
  std::filesystem::remove(capture);
  sc.ws().DataFileName = "samples\\rocket.dat";
  PrintReport(sc.session());
  printed = AwaitCapture(capture);
  EXPECT_EQ(printed, expected) << (printed.empty() ? cups.Log() : "");
  EXPECT_EQ(ReadWholeFile(capture + ".title"), "samples\\rocket.dat");

  // The scheduler gone: the same printer now fails in one line.
  cups.Stop();
  std::optional<std::string> down = sc.session().printer->PrintJob(expected, "Kurvato report");
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->rfind("Printer not available: ", 0), 0u) << *down;
}

}  // namespace
}  // namespace kurvato
