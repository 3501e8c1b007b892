// Both programs run as a user runs them: arguments in, status and output out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace kurvato {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs program with args in dir; standard output goes to outPath when given
// (e.g. /dev/full), else to a file that is read back.
Outcome RunProgramWith(const std::string& program, const std::vector<std::string>& args,
                       const std::string& dir, const std::string& outPath = "") {
  const std::string out = outPath.empty() ? dir + "/stdout" : outPath;
  const std::string err = dir + "/stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
  Outcome o;
  if (rc != 0) return o;
  int status = 0;
  waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (outPath.empty()) o.out = testing::ReadWholeFile(out);
  o.err = testing::ReadWholeFile(err);
  return o;
}

TEST(CommandLine, OptionFormsAsTheProgramsTakeThem) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "quit.txt", "Q");
  const struct {
    const char* program;
    std::vector<std::string> args;
    int status;
    const char* outStart;  // what standard output begins with
    const char* err;       // what standard error begins with
  } cases[] = {
      {KURVATO_PROGRAM, {"--graphics=blocks", "--keys", "quit.txt"}, 0, "", ""},
      {KURVATO_PROGRAM, {"--graphics", "blocks", "--keys=quit.txt"}, 0, "", ""},
      {KURVATO_PROGRAM, {"-V"}, 0, "kurvato 2.10\n", ""},
      {KURVATO87_PROGRAM, {"--version"}, 0, "kurvato87 2.01\n", ""},
      {KURVATO_PROGRAM, {"-h"}, 0, "usage: kurvato [options] [FILE]\n", ""},
      {KURVATO87_PROGRAM, {"--help"}, 0, "usage: kurvato87 [options] [FILE]\n", ""},
      {KURVATO_PROGRAM,
       {"--bogus"},
       2,
       "",
       "kurvato: unknown option --bogus\nusage: kurvato [options] [FILE]\n"},
      {KURVATO_PROGRAM, {"--scale", "2x"}, 2, "", "kurvato: --scale must be 1 to 8\n"},
  };
  for (const auto& tc : cases) {
    std::string joined;
    for (const auto& a : tc.args) joined += a + " ";
    SCOPED_TRACE(std::string(tc.program) + " " + joined);
    Outcome o = RunProgramWith(tc.program, tc.args, dir.path().string());
    EXPECT_EQ(o.status, tc.status) << o.err;
    EXPECT_EQ(o.out.rfind(tc.outStart, 0), 0u) << o.out;
    EXPECT_EQ(o.err.rfind(tc.err, 0), 0u) << o.err;
    if (*tc.err == '\0') {
      EXPECT_EQ(o.err, "");
    }
  }
}

// A help or version text that cannot be written is a failure, said so.
TEST(CommandLine, AFailedWriteOfHelpOrVersionIsStatusOne) {
  testing::TempDir dir;
  for (const char* option : {"--help", "-V"}) {
    SCOPED_TRACE(option);
    Outcome o = RunProgramWith(KURVATO_PROGRAM, {option}, dir.path().string(), "/dev/full");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "kurvato: cannot write to standard output\n");
  }
}

}  // namespace
}  // namespace kurvato
