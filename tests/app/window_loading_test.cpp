// The programs and SDL2: neither links it, a run without a window never
// loads it, and without it --window says so in one line while everything
// else works.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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

#ifdef KURVATO_HAVE_WINDOW
// Without a display SDL would fall back to a window nobody sees: the window
// is refused in one line that names what is missing, and with a display it
// opens (and a SIGTERM ends it as Quit does).
TEST(WindowLoadingTest, WithoutADisplayTheWindowIsRefused) {
  testing::TempDir dir;
  const std::string in = "cd " + Quoted(dir.path()) + " && env -u SDL_VIDEODRIVER ";
  const std::string program =
      "env LSAN_OPTIONS=" +
      Quoted("suppressions=" + std::string(KURVATO_SOURCE_DIR) + "/tests/lsan.supp") + " " +
      Quoted(KURVATO_PROGRAM) + " --window > out.txt 2> err.txt";
  // A run that does not end by itself is killed, and the status tells so.
  const std::string guard = "timeout -s KILL 20 ";
  const struct {
    const char* environment;
    const char* names;
  } cases[] = {{"-u DISPLAY -u WAYLAND_DISPLAY ", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
               {"-u WAYLAND_DISPLAY DISPLAY=:4711 ", "DISPLAY or WAYLAND_DISPLAY names"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    const int status = Shell(in + c.environment + guard + program);
    const std::string err = testing::ReadWholeFile(dir / "err.txt");
    if (err.find("SDL2") != std::string::npos) GTEST_SKIP() << err;
    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find("kurvato: cannot open a window: "), std::string::npos) << err;
    EXPECT_NE(err.find(c.names), std::string::npos) << err;
    EXPECT_EQ(testing::ReadWholeFile(dir / "out.txt"), "");
  }
  if (Shell("command -v Xvfb > /dev/null") != 0) GTEST_SKIP() << "no Xvfb to open a window on";
  // Xvfb picks a free display and writes its number when it is ready.
  ASSERT_EQ(Shell(in + "sh -c 'Xvfb -displayfd 3 -screen 0 1024x768x24 3> display.txt "
                       "> /dev/null 2>&1 & echo $! > xvfb.pid'"),
            0);
  std::string display;
  for (int i = 0; i < 200 && display.empty(); ++i) {
    display = testing::ReadWholeFile(dir / "display.txt");
    if (display.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  display.erase(display.find_last_not_of("\n") + 1);
  // The signal goes once the window catches it (SDL's handler is in),
  // however slowly a loaded machine or a sanitizer build starts; 3 says the
  // window ended by itself before.
  testing::WriteWholeFile(dir / "term.sh",
                          "\"$@\" > out.txt 2> err.txt &\n"
                          "pid=$!\n"
                          "i=0\n"
                          "while [ $i -lt 400 ]; do\n"
                          "  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' /proc/$pid/status)\n"
                          "  [ -n \"$mask\" ] || exit 3\n"
                          "  [ $((0x$mask & 0x4000)) -ne 0 ] && break\n"
                          "  sleep 0.05; i=$((i + 1))\n"
                          "done\n"
                          "kill -TERM $pid\n"
                          "wait $pid\n");
  // What the display libraries keep is reported by a sanitizer build only once
  // SDL has unloaded them, where no suppression can name them: not looked for.
  const int status =
      Shell(in + "-u WAYLAND_DISPLAY DISPLAY=:" + display +
            " sh term.sh env LSAN_OPTIONS=detect_leaks=0 " + Quoted(KURVATO_PROGRAM) + " --window");
  Shell("kill $(cat " + Quoted(dir / "xvfb.pid") + ")");
  EXPECT_EQ(status, 0) << "ended before the signal, or not as Quit: "
                       << testing::ReadWholeFile(dir / "err.txt");
  EXPECT_NE(testing::ReadWholeFile(dir / "out.txt").find("Thank YOU for using Kurvato!"),
            std::string::npos);
}
#endif

}  // namespace
}  // namespace kurvato
