// The program on a terminal of a type nobody knows: refused with a message
// and a failure status, and, under the sanitizers with the project's leak
// suppressions, without a leak report from the terminal library.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>

namespace kurvato {
namespace {

// Runs the program on a new pseudo terminal with the given TERM; its output
// and exit status, or status -1 when it did not exit within ten seconds.
std::string RunOnPty(const char* term, int& exitStatus) {
  exitStatus = -1;
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return "";
  if (child == 0) {
    ::setenv("TERM", term, 1);
    ::setenv("LSAN_OPTIONS", "suppressions=" KURVATO_SOURCE_DIR "/tests/lsan.supp", 1);
    const char* program = KURVATO_BINARY_DIR "/src/kurvato";
    ::execl(program, program, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string output;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO: the program and every copy of the terminal are gone
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(master);
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    ::usleep(10000);
  }
  if (ended != child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return output;
  }
  if (WIFEXITED(status)) exitStatus = WEXITSTATUS(status);
  return output;
}

TEST(UnknownTerminal, IsRefusedWithoutALeakReport) {
  int status = 0;
  std::string output = RunOnPty("kurvato-no-such-terminal", status);
  EXPECT_NE(status, 0) << output;
  EXPECT_NE(status, -1) << "did not exit: " << output;
  EXPECT_NE(output.find("kurvato-no-such-terminal"), std::string::npos) << output;
  EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;
}

}  // namespace
}  // namespace kurvato
