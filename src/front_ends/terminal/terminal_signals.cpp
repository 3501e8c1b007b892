#include "front_ends/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kurvato {
namespace {

constexpr std::array<int, 5> kNoted{SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGWINCH};
constexpr std::array<int, 5> kCrash{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Signal handlers can reach nothing but statics. One terminal session at a
// time owns them, between Install and Uninstall.
std::atomic<bool> gInterrupt{false};
std::atomic<bool> gResize{false};
std::atomic<bool> gEnd{false};
std::atomic<bool> gHangUp{false};
static_assert(std::atomic<bool>::is_always_lock_free, "used from signal handlers");
int gWake[2] = {-1, -1};
int gTerminalFd = -1;
termios gSaved{};
char gReset[256];
std::size_t gResetLength = 0;
bool gInstalled = false;
struct sigaction gBefore[NSIG];

void Wake() {
  if (gWake[1] < 0) return;
  char b = 1;
  // A full pipe already wakes the reader; losing this byte loses nothing.
  [[maybe_unused]] ssize_t n = write(gWake[1], &b, 1);
}

void RestoreTerminalNow() {
  if (gTerminalFd < 0) return;
  // A terminal that no longer reads must not keep the program from ending:
  // the reset bytes go without blocking, and the modes change at once
  // instead of after the output drains.
  int flags = fcntl(gTerminalFd, F_GETFL);
  if (flags >= 0) fcntl(gTerminalFd, F_SETFL, flags | O_NONBLOCK);
  [[maybe_unused]] ssize_t n = write(gTerminalFd, gReset, gResetLength);
  tcsetattr(gTerminalFd, TCSANOW, &gSaved);
  if (flags >= 0) fcntl(gTerminalFd, F_SETFL, flags);
}

void CallBefore(int sig, siginfo_t* info, void* context) {
  const struct sigaction& before = gBefore[sig];
  if (before.sa_flags & SA_SIGINFO) {
    if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(sig);
  }
}

void OnNoted(int sig, siginfo_t* info, void* context) {
  int saveErrno = errno;
  switch (sig) {
    case SIGINT:
      gInterrupt = true;
      break;
    case SIGWINCH:
      gResize = true;
      CallBefore(sig, info, context);
      break;
    default:
      if (gEnd && sig != SIGHUP) {
        // Asked twice: the program is not coming back to a wait, so end it here.
        RestoreTerminalNow();
        _exit(128 + sig);
      }
      gEnd = true;
      if (sig == SIGHUP) gHangUp = true;
      break;
  }
  Wake();
  errno = saveErrno;
}

void OnCrash(int sig) {
  RestoreTerminalNow();
  // The default action (or whatever was there before, such as a sanitizer's
  // report) follows once this handler returns.
  sigaction(sig, &gBefore[sig], nullptr);
  raise(sig);
}

}  // namespace

bool TerminalSignals::Install(int terminalFd, const termios& saved, const std::string& resetBytes) {
  if (gInstalled) Uninstall();
  if (pipe(gWake) != 0) return false;
  for (int fd : gWake) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  gInterrupt = gResize = gEnd = gHangUp = false;
  gTerminalFd = terminalFd;
  gSaved = saved;
  gResetLength = std::min(resetBytes.size(), sizeof gReset);
  std::memcpy(gReset, resetBytes.data(), gResetLength);

  struct sigaction noted {};
  noted.sa_sigaction = OnNoted;
  noted.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&noted.sa_mask);
  for (int sig : kNoted) sigaction(sig, &noted, &gBefore[sig]);
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  for (int sig : kCrash) sigaction(sig, &crash, &gBefore[sig]);
  gInstalled = true;
  return true;
}

void TerminalSignals::Uninstall() {
  if (!gInstalled) return;
  for (int sig : kNoted) sigaction(sig, &gBefore[sig], nullptr);
  for (int sig : kCrash) sigaction(sig, &gBefore[sig], nullptr);
  gTerminalFd = -1;
  for (int& fd : gWake) {
    close(fd);
    fd = -1;
  }
  gInstalled = false;
}

int TerminalSignals::WakeFd() {
  return gWake[0];
}

void TerminalSignals::ClearWake() {
  char buffer[64];
  while (gWake[0] >= 0 && read(gWake[0], buffer, sizeof buffer) > 0) {
  }
}

bool TerminalSignals::TakeInterrupt() {
  return gInterrupt.exchange(false);
}

bool TerminalSignals::TakeResize() {
  return gResize.exchange(false);
}

bool TerminalSignals::EndRequested() {
  return gEnd.load();
}

bool TerminalSignals::HungUp() {
  return gHangUp.load();
}

}  // namespace kurvato
