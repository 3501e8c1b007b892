// The programs and SDL2: neither links it, a run without a window never
// loads it, and without it --window says so in one line while everything
// else works.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace kurvato {
namespace {

struct Program {
  const char* name;
  const char* path;
};
const Program kPrograms[] = {{"kurvato", KURVATO_PROGRAM}, {"kurvato87", KURVATO87_PROGRAM}};

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

TEST(WindowLoadingTest, NoRunWithoutAWindowLoadsSdl) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "quit.txt", "{Enter}Q");
  const bool haveLdd = Shell("command -v ldd > /dev/null") == 0;
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    const std::string program = p.path;
    if (haveLdd) {
      ASSERT_EQ(Shell("ldd " + Quoted(program) + " > " + Quoted(dir / "ldd.txt")), 0);
      const std::string libraries = testing::ReadWholeFile(dir / "ldd.txt");
      EXPECT_NE(libraries.find("libc.so"), std::string::npos) << "ldd listed nothing";
      EXPECT_EQ(libraries.find("libSDL2"), std::string::npos) << libraries;
    }
    // The dynamic loader names every file it loads, at start and later.
    ASSERT_EQ(Shell("cd " + Quoted(dir.path()) + " && LD_DEBUG=files " + Quoted(program) +
                    " --keys quit.txt > out.txt 2> loaded.txt"),
              0);
    const std::string loaded = testing::ReadWholeFile(dir / "loaded.txt");
    EXPECT_NE(loaded.find("libc.so"), std::string::npos) << "the loader told nothing";
    EXPECT_EQ(loaded.find("libSDL2"), std::string::npos) << loaded;
  }
}

TEST(WindowLoadingTest, WithoutSdlTheWindowSaysSoInOneLine) {
  testing::TempDir dir;
  // Found first by the loader and not loadable, as if SDL2 were missing.
  std::filesystem::create_directory(dir.path() / "lib");
  testing::WriteWholeFile(dir / "lib/libSDL2-2.0.so.0", "");
  testing::WriteWholeFile(dir / "quit.txt", "{Enter}Q");
  const std::string in = "cd " + Quoted(dir.path()) + " && LD_LIBRARY_PATH=" + Quoted(dir / "lib");
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    const std::string program = Quoted(p.path);
    EXPECT_NE(Shell(in + " " + program + " --window > out.txt 2> err.txt"), 0);
    const std::string err = testing::ReadWholeFile(dir / "err.txt");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind(std::string(p.name) + ": ", 0), 0u) << err;
#ifdef KURVATO_HAVE_WINDOW
    EXPECT_NE(err.find("SDL2"), std::string::npos) << err;
#endif
    EXPECT_EQ(testing::ReadWholeFile(dir / "out.txt"), "");

    // Everything else works there.
    EXPECT_EQ(Shell(in + " " + program + " --keys quit.txt --print-screen > out.txt 2> err.txt"),
              0);
    EXPECT_NE(testing::ReadWholeFile(dir / "out.txt").find("Thank YOU for using Kurvato!"),
              std::string::npos);
    EXPECT_EQ(testing::ReadWholeFile(dir / "err.txt"), "");
  }
}

}  // namespace
}  // namespace kurvato
