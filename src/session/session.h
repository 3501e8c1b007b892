// What every command works with: the PC, the build it runs as, the workspace,
// and the typed-line source that numbers and lines are read from.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/build.h"
#include "core/program_end.h"
#include "core/workspace.h"
#include "os/printer.h"
#include "pc/pc.h"
#include "session/console_source.h"

namespace kurvato {

struct Session {
  Session(Pc& pc, const Build& build) : pc(pc), build(build), input(pc.console) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Pc& pc;
  const Build& build;
  Workspace ws;
  ConsoleSource input;
  // The printer channel on LPT1, open for the whole run.
  std::unique_ptr<PrinterChannel> printer;
  // When set, every finished plot is saved there as plot-NNN.png, and as
  // plot-NNN.svg when asked.
  std::string snapshotDir;
  bool snapshotPng = true;
  bool snapshotSvg = false;
  // SVG pictures in black on white.
  bool lightSvg = false;
  int snapshotsWritten = 0;
  bool terminationHandlerInstalled = false;
  // A data file named on the command line, read at start.
  std::string startFile;
  // How the run ended, once it has (nothing when the keys ran out first).
  std::optional<ProgramEnd> endedBy;
  // Called by the command loop after every command: tests check invariants here.
  std::function<void(Session&)> afterCommand;

  Console& con() { return pc.console; }
};

// Makes the termination handler the one that runs at the end (done before the
// start-up notice is written).
inline void InstallTerminationHandler(Session& s) {
  s.terminationHandlerInstalled = true;
}
inline bool TerminationHandlerInstalled(const Session& s) {
  return s.terminationHandlerInstalled;
}

}  // namespace kurvato
