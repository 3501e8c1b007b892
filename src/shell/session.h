// What every command works with: the PC, the build it runs as, the workspace,
// and the typed-line source that numbers and lines are read from.
#pragma once

#include <functional>
#include <optional>

#include "platform/pc.h"
#include "platform/program_end.h"
#include "shell/build.h"
#include "shell/console_source.h"
#include "shell/workspace.h"

namespace kurvato {

struct Session {
  Session(Pc& pc, const Build& build) : pc(pc), build(build), input(pc.console) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Pc& pc;
  const Build& build;
  Workspace ws;
  ConsoleSource input;
  bool terminationHandlerInstalled = false;
  // How the run ended, once it has (nothing when the keys ran out first).
  std::optional<ProgramEnd> endedBy;
  // Called by the command loop after every command: tests check invariants here.
  std::function<void(Session&)> afterCommand;

  Console& con() { return pc.console; }
};

}  // namespace kurvato
