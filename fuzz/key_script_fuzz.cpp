// Key scripts over any bytes: the parser must accept or refuse them cleanly,
// and the whole program, run over a parsed script, must end without a failure
// and with a consistent workspace, whatever keys it is given.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/command_loop.h"
#include "core/workspace.h"
#include "front_ends/headless/headless_front_end.h"
#include "front_ends/headless/key_script.h"
#include "os/printer.h"
#include "pc/pc.h"
#include "session/session.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The program writes files (Save) and changes directories (Dir): keep each run
// in a fresh, empty folder of its own, three levels deep so that a Dir to ".."
// stays inside. What one run saved or printed would otherwise pile up and slow
// every later run's Dir and Save, and make a run depend on the ones before.
std::filesystem::path FreshWorkFolder() {
  // A plain array: the removal at exit runs after static objects are gone.
  static char rootName[] = "/tmp/kurvato-fuzz-XXXXXX";
  static const std::filesystem::path root = [] {
    std::filesystem::path made = ::mkdtemp(rootName);
    ::setenv("KURVATO_SHARE", "", 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::current_path("/", ignored);
      std::filesystem::remove_all(rootName, ignored);
    });
    return made;
  }();
  std::filesystem::current_path(root);
  std::error_code ignored;
  std::filesystem::remove_all(root / "a", ignored);
  std::filesystem::path deep = root / "a" / "b" / "c";
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  return deep;
}

void RunProgramOver(const kurvato::KeyScript& script, const kurvato::Build& build) {
  using namespace kurvato;
  std::filesystem::path folder = FreshWorkFolder();
  HeadlessFrontEnd frontEnd(script);
  Pc pc(frontEnd);
  Session s(pc, build);
  s.printer = MakeFilePrinter((folder / "printer.txt").string());
  Check(RunProgram(s) == 0);
  const Workspace& ws = s.ws;
  Check(ws.NumPoints >= 0 && ws.NumPoints <= kMaxPoints);
  Check(!ws.HaveFit || ws.HaveData);
  for (int i = 1; i <= kMaxPoints; ++i) Check(std::isfinite(ws.X[i].ToDouble()));
  // A failure that reached the termination report is a fault here.
  Check(!s.endedBy || !s.endedBy->location);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  kurvato::KeyScript script;
  std::string error;
  if (!kurvato::ParseKeyScript(text, script, error)) {
    Check(!error.empty());
    return 0;
  }
  Check(script.steps.size() <= text.size());
  // Starting with data makes the data commands reachable.
  kurvato::KeyScript withData;
  std::string start = "KA1{Enter}2{Enter}{Enter}3{Enter}5{Enter}{Enter}4{Enter}-1{Enter}N";
  kurvato::ParseKeyScript(start, withData, error);
  withData.steps.insert(withData.steps.end(), script.steps.begin(), script.steps.end());
  RunProgramOver(withData, kurvato::SoftwareRealBuild());
  RunProgramOver(withData, kurvato::CoprocessorBuild());
  return 0;
}
