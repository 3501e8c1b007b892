// Runs one of the programs as a user runs it: arguments in, exit status and
// output out.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace kurvato::testing {

struct ProgramOutcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out, err;
};

// Where the program's standard streams go: standard input from inPath;
// standard output to outPath when given (e.g. /dev/full), to the write end
// outFd of a pipe when that is given, else to a file that is read back.
struct ProgramStreams {
  std::string inPath = "/dev/null";
  std::string outPath;
  int outFd = -1;
};

inline ProgramOutcome RunProgramWith(const std::string& program,
                                     const std::vector<std::string>& args, const std::string& dir,
                                     const ProgramStreams& streams = {}) {
  const bool readBack = streams.outPath.empty() && streams.outFd < 0;
  const std::string out = readBack ? dir + "/stdout" : streams.outPath;
  const std::string err = dir + "/stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, streams.inPath.c_str(), O_RDONLY, 0);
  if (streams.outFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, streams.outFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  std::filesystem::current_path(oldDir);
  posix_spawn_file_actions_destroy(&actions);
  ProgramOutcome o;
  if (rc != 0) return o;
  int status = 0;
  waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (readBack) o.out = ReadWholeFile(out);
  o.err = ReadWholeFile(err);
  return o;
}

}  // namespace kurvato::testing
