// The terminal front end on a pseudo-terminal: what a terminal sends goes in
// at the far end, and the PC's keyboard shows what arrived.
#include "platform/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc.h"
#include "platform/program_end.h"

namespace kurvato {
namespace {

// The far end of a pseudo-terminal: types bytes and collects what is shown.
class FarEnd {
 public:
  FarEnd(int columns, int rows) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    Resize(columns, rows);
    reader_ = std::thread([this] { Collect(); });
  }
  ~FarEnd() {
    Hang();
    if (slave_ >= 0) close(slave_);
  }
  bool Ok() const { return slave_ >= 0; }
  int Slave() const { return slave_; }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  std::string Shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  // What is shown once text has arrived after `from`, or after a second at most.
  std::string ShownWith(const std::string& text, std::size_t from = 0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::string shown = Shown();
    while (shown.find(text, from) == std::string::npos && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      shown = Shown();
    }
    return shown;
  }
  // Closes the far end, as a terminal window that is closed.
  void Hang() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  void Collect() {
    char buffer[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      shown_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string shown_;
};

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Session {
  explicit Session(int columns = 80, int rows = 25, const char* type = "xterm-256color",
                   bool mono = false)
      : far(columns, rows) {
    if (!far.Ok()) return;
    TerminalSettings settings;
    settings.forceMono = mono;
    std::string error;
    frontEnd = TerminalFrontEnd::OpenDevice(settings, {far.Slave(), far.Slave(), type}, error);
    EXPECT_TRUE(frontEnd) << error;
    if (frontEnd) pc.emplace(*frontEnd);
  }
  ~Session() {
    if (frontEnd && pc) frontEnd->Close(*pc);
  }
  bool Ok() const { return frontEnd != nullptr; }

  // Every code that has reached the PC's keyboard.
  std::vector<int> Codes() {
    std::vector<int> codes;
    while (pc->keyboard.HasCode()) codes.push_back(pc->keyboard.PopCode());
    return codes;
  }

  FarEnd far;
  std::unique_ptr<TerminalFrontEnd> frontEnd;
  std::optional<Pc> pc;
};

struct KeyCase {
  const char* what;
  std::string sent;
  std::vector<int> codes;
};

TEST(TerminalFrontEnd, TerminalKeysArriveAsPcKeyCodes) {
  Session s;
  ASSERT_TRUE(s.Ok());
  const std::vector<KeyCase> cases = {
      {"a letter", "k", {'k'}},
      {"Enter as CR", "\r", {13}},
      {"Enter as LF", "\n", {13}},
      {"Esc on its own", "\x1b", {27}},
      {"Backspace", "\x7f", {8}},
      {"Ctrl-Z", "\x1a", {26}},
      {"Up, keypad mode", "\x1bOA", {0, 72}},
      {"Down, cursor mode", "\x1b[B", {0, 80}},
      {"Right", "\x1bOC", {0, 77}},
      {"Left", "\x1b[D", {0, 75}},
      {"Ctrl+Left", "\x1b[1;5D", {0, 115}},
      {"Ctrl+Right", "\x1b[1;5C", {0, 116}},
      {"Home", "\x1bOH", {0, 71}},
      {"End", "\x1bOF", {0, 79}},
      {"Ctrl+Home", "\x1b[1;5H", {0, 119}},
      {"Ctrl+End", "\x1b[1;5F", {0, 117}},
      {"PgUp", "\x1b[5~", {0, 73}},
      {"PgDn", "\x1b[6~", {0, 81}},
      {"Ins", "\x1b[2~", {0, 82}},
      {"Del", "\x1b[3~", {0, 83}},
      {"F1", "\x1bOP", {0, 59}},
      {"F10", "\x1b[21~", {0, 68}},
      {"e acute", "\xc3\xa9", {130}},
      {"a full block", "\xe2\x96\x88", {219}},
      {"invalid UTF-8 between letters",
       "a\xff\xfe"
       "b",
       {'a', 'b'}},
      {"a character without a code", "\xe2\x82\xac", {}},
      {"several keys at once", "q\x1b[6~w", {'q', 0, 81, 'w'}},
  };
  for (const KeyCase& c : cases) {
    s.far.Type(c.sent);
    // Long enough for the input to cross the pseudo-terminal and for a lone
    // Esc to be told from the start of a sequence.
    s.frontEnd->Delay(*s.pc, 80);
    EXPECT_EQ(s.Codes(), c.codes) << c.what;
    EXPECT_FALSE(s.pc->keyboard.BreakPending()) << c.what;
  }
}

TEST(TerminalFrontEnd, CtrlCAndSigintAreTheCtrlBreak) {
  Session s;
  ASSERT_TRUE(s.Ok());
  s.far.Type("ab\x03");
  s.frontEnd->WaitForKey(*s.pc);
  s.frontEnd->Delay(*s.pc, 100);
  EXPECT_TRUE(s.pc->keyboard.TakeBreak());

  raise(SIGINT);
  s.frontEnd->WaitForKey(*s.pc);
  EXPECT_TRUE(s.pc->keyboard.TakeBreak());
}

TEST(TerminalFrontEnd, KeysTypedDuringADelayAreKept) {
  Session s;
  ASSERT_TRUE(s.Ok());
  auto start = std::chrono::steady_clock::now();
  s.far.Type("xy");
  s.frontEnd->Delay(*s.pc, 120);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(120));
  EXPECT_LT(elapsed, std::chrono::seconds(2));
  EXPECT_EQ(s.Codes(), (std::vector<int>{'x', 'y'}));
}

TEST(TerminalFrontEnd, WaitForKeyReturnsWhenAKeyComes) {
  Session s;
  ASSERT_TRUE(s.Ok());
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s.far.Type("z");
  });
  s.frontEnd->WaitForKey(*s.pc);
  typist.join();
  EXPECT_EQ(s.Codes(), (std::vector<int>{'z'}));
}

TEST(TerminalFrontEnd, KeysWaitWhileTheTerminalIsTooSmall) {
  Session s(80, 24);
  ASSERT_TRUE(s.Ok());
  s.frontEnd->PollKeys(*s.pc);
  s.far.Type("k");
  s.frontEnd->Delay(*s.pc, 100);
  EXPECT_TRUE(s.Codes().empty());
  EXPECT_NE(s.far.ShownWith("this one is 80x24").find("this one is 80x24"), std::string::npos);

  s.far.Resize(80, 25);
  raise(SIGWINCH);  // the pseudo-terminal is not ours to be told by the kernel
  s.frontEnd->WaitForKey(*s.pc);
  EXPECT_EQ(s.Codes(), (std::vector<int>{'k'}));
}

// SIGTERM and SIGHUP end the program as Quit does: the wait ends it, and the
// termination report is then written and the terminal given back.
bool EndsAsQuit(const std::function<void()>& wait) {
  try {
    wait();
  } catch (const ProgramEnd& end) {
    return end.exitCode == 0 && !end.location;
  }
  return false;
}

TEST(TerminalFrontEnd, SignalsToEndEndTheProgramAsQuitDoes) {
  for (int sig : {SIGTERM, SIGHUP}) {
    Session s;
    ASSERT_TRUE(s.Ok());
    s.pc->console.Write("on the screen");
    raise(sig);
    EXPECT_TRUE(EndsAsQuit([&] { s.frontEnd->WaitForKey(*s.pc); })) << sig;
    std::size_t drawn = s.far.ShownWith("on the screen").find("on the screen");
    ASSERT_NE(drawn, std::string::npos) << sig;
    s.frontEnd->Close(*s.pc);
    std::string shown = s.far.ShownWith("\x1b[?1049l");
    std::size_t leftFullScreen = shown.rfind("\x1b[?1049l");
    ASSERT_NE(leftFullScreen, std::string::npos) << "the terminal was not given back";
    // After SIGTERM what the report left on the screen stays on the normal
    // screen; after a hang-up nobody is there to read it.
    bool left = shown.find("on the screen", leftFullScreen) != std::string::npos;
    EXPECT_EQ(left, sig == SIGTERM) << sig;
  }
}

TEST(TerminalFrontEnd, AClosedTerminalEndsTheWait) {
  Session s;
  ASSERT_TRUE(s.Ok());
  s.far.Hang();
  EXPECT_TRUE(EndsAsQuit([&] { s.frontEnd->WaitForKey(*s.pc); }));
}

TEST(TerminalFrontEnd, TheScreenIsDrawnInUnicodeAndPcColours) {
  Session s;
  ASSERT_TRUE(s.Ok());
  s.pc->console.TextColor(15);
  s.pc->console.TextBackground(1);
  s.pc->console.Write("\xdb\xb0 menu");
  s.frontEnd->PollKeys(*s.pc);
  std::string shown = s.far.ShownWith("menu");
  EXPECT_NE(shown.find("\xe2\x96\x88\xe2\x96\x91 menu"), std::string::npos);
  // White is bright white and blue is the terminal's colour 4, not its 1.
  EXPECT_NE(shown.find("\x1b[97m"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[44m"), std::string::npos);
}

TEST(TerminalFrontEnd, CloseLeavesTheFinalScreenOnTheNormalScreen) {
  Session s;
  ASSERT_TRUE(s.Ok());
  s.pc->console.WriteLine("TERMINATING DUE TO USER CTRL-BREAK");
  s.pc->console.WriteLine();
  s.pc->console.WriteLine("Thank YOU for using Kurvato!");
  s.frontEnd->Close(*s.pc);
  std::string shown = s.far.ShownWith("Thank YOU for using Kurvato!\r\n");
  std::size_t leftFullScreen = shown.rfind("\x1b[?1049l");
  ASSERT_NE(leftFullScreen, std::string::npos) << "the terminal was not given back";
  EXPECT_EQ(shown.substr(shown.find('T', leftFullScreen)),
            "TERMINATING DUE TO USER CTRL-BREAK\r\n\r\nThank YOU for using Kurvato!\r\n");
}

struct ColourCase {
  const char* type;
  const char* noColor;
  bool mono;
  bool colour;
};

TEST(TerminalFrontEnd, ColourUnlessTheTerminalOrTheUserSaysOtherwise) {
  const std::vector<ColourCase> cases = {
      {"xterm-256color", nullptr, false, true}, {"xterm", nullptr, false, true},
      {"xterm-256color", "", false, true},      {"xterm-256color", "1", false, false},
      {"xterm-256color", nullptr, true, false}, {"xterm-mono", nullptr, false, false},
      {"vt100", nullptr, false, false},
  };
  for (const ColourCase& c : cases) {
    ScopedEnv noColor("NO_COLOR", c.noColor);
    Session s(80, 25, c.type, c.mono);
    ASSERT_TRUE(s.Ok()) << c.type;
    EXPECT_EQ(s.frontEnd->HasColour(), c.colour)
        << c.type << " NO_COLOR=" << (c.noColor ? c.noColor : "(unset)") << " mono=" << c.mono;
  }
}

TEST(TerminalFrontEnd, OnlyOneTerminalAtATime) {
  Session s;
  ASSERT_TRUE(s.Ok());
  FarEnd other(80, 25);
  std::string error;
  EXPECT_EQ(TerminalFrontEnd::OpenDevice({}, {other.Slave(), other.Slave(), "xterm"}, error),
            nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kurvato
