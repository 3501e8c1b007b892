// The signals a terminal session must answer. Their handlers only note what
// happened and wake the front end's wait; the front end acts on the notes at
// its next wait. A crash restores the terminal from the handler itself.
#pragma once

#include <termios.h>

#include <string>

namespace kurvato {

class TerminalSignals {
 public:
  // Catches SIGINT, SIGTERM, SIGQUIT, SIGHUP and SIGWINCH (calling on to a
  // handler that was there before, such as the terminal library's own resize
  // handler), and the crash signals. SIGQUIT from outside (the raw terminal
  // sends no Ctrl-\ signal) is taken as SIGTERM. For a crash, or a second
  // SIGTERM or SIGQUIT when the program did not end after the first, the handler puts back the
  // terminal settings `saved` on `terminalFd` and writes `resetBytes` to it before the process
  // ends.
  static bool Install(int terminalFd, const termios& saved, const std::string& resetBytes);
  static void Uninstall();

  // Readable while a caught signal has not been answered: poll it with the input.
  static int WakeFd();
  // Empties the wake-up channel; the notes stay until taken.
  static void ClearWake();

  static bool TakeInterrupt();  // SIGINT: the Ctrl-Break
  static bool TakeResize();
  static bool EndRequested();  // SIGTERM, SIGQUIT or SIGHUP
  static bool HungUp();        // SIGHUP: the terminal is gone
};

}  // namespace kurvato
