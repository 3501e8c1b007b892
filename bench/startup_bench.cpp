// The start-up of each program: a headless run of a key script that quits at
// once, timed from the spawn to the exit, as every script run pays it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

extern char** environ;

namespace kurvato {
namespace {

// A key script that quits, written once beside the other temporary files.
const std::string& QuitScript() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string p = std::string(dir && *dir ? dir : "/tmp") + "/kurvato-bench-quit-" +
                    std::to_string(getpid()) + ".keys";
    std::ofstream(p) << "Q";
    return p;
  }();
  return path;
}

// Runs the program once; false when it could not be started or failed.
bool RunOnce(const char* binary) {
  std::string script = QuitScript();
  char keysFlag[] = "--keys";
  char* argv[] = {const_cast<char*>(binary), keysFlag, script.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, binary, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartAndQuit(benchmark::State& state, const char* binary) {
  for (auto _ : state) {
    if (!RunOnce(binary)) {
      state.SkipWithError("the program did not start and quit cleanly");
      break;
    }
  }
}
BENCHMARK_CAPTURE(BM_StartAndQuit, kurvato, KURVATO_BINARY)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartAndQuit, kurvato87, KURVATO87_BINARY)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The same spawn and wait of a program that does nothing (it ignores the
// arguments): what any start costs on this system.
BENCHMARK_CAPTURE(BM_StartAndQuit, empty_c_program, KURVATO_EMPTY_PROGRAM)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kurvato
