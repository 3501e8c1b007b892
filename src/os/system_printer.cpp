#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "os/printer.h"

extern char** environ;

namespace kurvato {
namespace {

using Clock = std::chrono::steady_clock;

std::string NotAvailable(std::string_view why) {
  return "Printer not available: " + std::string(why);
}

// Enough of lp's messages to find its first line; the rest is dropped.
constexpr std::size_t kMaxMessageBytes = 4096;

// An lp that stops reading its input would otherwise end the program with
// SIGPIPE; the write then fails with EPIPE instead. Restored on every way out.
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~SigpipeIgnored() { ::sigaction(SIGPIPE, &saved_, nullptr); }
  SigpipeIgnored(const SigpipeIgnored&) = delete;
  SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

 private:
  struct sigaction saved_ {};
};

class Fd {
 public:
  Fd() = default;
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  void Close() { Reset(); }

 private:
  int fd_ = -1;
};

bool MakePipe(Fd& readEnd, Fd& writeEnd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd.Reset(fds[0]);
  writeEnd.Reset(fds[1]);
  return true;
}

void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// lp's first line, made fit for one line on the screen: "lp: Error - No
// default destination." reads "No default destination.".
std::string FirstLine(std::string_view text) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    for (std::string_view prefix : {"lp: ", "Error - "}) {
      if (line.starts_with(prefix)) line.remove_prefix(prefix.size());
    }
    std::string out;
    for (char c : line) out.push_back(static_cast<unsigned char>(c) < ' ' ? ' ' : c);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!out.empty()) return out;
  }
  return {};
}

// Starts lp in a process group of its own (so that it and anything it starts
// can be stopped together), with the default SIGPIPE and an open signal mask
// whatever the program has set, stdin from the job and stdout and stderr into
// one pipe, which keeps its messages off the screen.
int SpawnLp(pid_t& pid, const std::string& title, int stdinFd, int outputFd) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  char lp[] = "lp";
  char silent[] = "-s";
  char titleOption[] = "-t";
  std::string titleArg = title;
  char* argv[] = {lp, silent, titleOption, titleArg.data(), nullptr};
  int rc = ::posix_spawnp(&pid, lp, &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

// Stops lp and whatever it started, and reaps it.
void StopLp(pid_t pid) {
  ::kill(-pid, SIGKILL);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Waits for lp to end, at most until the deadline; false when it did not.
bool AwaitExit(pid_t pid, int& status, Clock::time_point deadline) {
  for (;;) {
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno != EINTR) {
      // Reaped elsewhere (SIGCHLD ignored): no status is left to look at.
      status = 0;
      return true;
    }
    if (Clock::now() >= deadline) return false;
    ::usleep(2000);
  }
}

class SystemPrinter : public PrinterChannel {
 public:
  explicit SystemPrinter(std::chrono::milliseconds timeLimit) : timeLimit_(timeLimit) {}

  std::optional<std::string> PrintJob(const std::string& bytes, const std::string& title) override {
    SigpipeIgnored sigpipe;
    Fd jobRead, jobWrite, outRead, outWrite;
    if (!MakePipe(jobRead, jobWrite) || !MakePipe(outRead, outWrite)) {
      return NotAvailable(std::strerror(errno));
    }
    pid_t pid = 0;
    int rc = SpawnLp(pid, title, jobRead.Get(), outWrite.Get());
    jobRead.Close();
    outWrite.Close();
    if (rc == ENOENT) return NotAvailable("no lp command is installed");
    if (rc != 0) return NotAvailable(std::string("cannot run lp: ") + std::strerror(rc));

    Clock::time_point deadline = Clock::now() + timeLimit_;
    SetNonBlocking(jobWrite.Get());
    SetNonBlocking(outRead.Get());
    std::string_view toSend = bytes;
    if (toSend.empty()) jobWrite.Close();
    bool sentAll = toSend.empty();
    std::string output;
    while (jobWrite.IsOpen() || outRead.IsOpen()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        StopLp(pid);
        return NotAvailable("lp did not finish");
      }
      pollfd fds[2];
      nfds_t n = 0;
      if (jobWrite.IsOpen()) fds[n++] = {jobWrite.Get(), POLLOUT, 0};
      if (outRead.IsOpen()) fds[n++] = {outRead.Get(), POLLIN, 0};
      if (::poll(fds, n, static_cast<int>(left.count())) < 0) {
        if (errno == EINTR) continue;
        StopLp(pid);
        return NotAvailable(std::strerror(errno));
      }
      for (nfds_t i = 0; i < n; ++i) {
        if (fds[i].revents == 0) continue;
        if (fds[i].fd == jobWrite.Get()) {
          ssize_t w = ::write(jobWrite.Get(), toSend.data(), toSend.size());
          if (w > 0) toSend.remove_prefix(static_cast<std::size_t>(w));
          if (toSend.empty()) sentAll = true;
          // Done, or lp closed its input (EPIPE): either way lp has all it takes.
          if (toSend.empty() || (w < 0 && errno != EAGAIN && errno != EINTR)) jobWrite.Close();
        } else {
          char buf[512];
          ssize_t r = ::read(outRead.Get(), buf, sizeof buf);
          if (r > 0 && output.size() < kMaxMessageBytes) {
            output.append(buf, static_cast<std::size_t>(r));
          }
          if (r == 0 || (r < 0 && errno != EAGAIN && errno != EINTR)) outRead.Close();
        }
      }
    }

    int status = 0;
    if (!AwaitExit(pid, status, deadline)) {
      StopLp(pid);
      return NotAvailable("lp did not finish");
    }
    std::string message = FirstLine(output);
    if (WIFSIGNALED(status)) {
      return NotAvailable("lp was stopped by signal " + std::to_string(WTERMSIG(status)));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      if (message.empty()) message = "lp ended with status " + std::to_string(WEXITSTATUS(status));
      return NotAvailable(message);
    }
    if (!sentAll) return NotAvailable("lp did not take the whole printout");
    return std::nullopt;
  }

 private:
  std::chrono::milliseconds timeLimit_;
};

}  // namespace

std::unique_ptr<PrinterChannel> MakeSystemPrinter(std::chrono::milliseconds timeLimit) {
  return std::make_unique<SystemPrinter>(timeLimit);
}

}  // namespace kurvato
