// The terminal front end on a pseudo-terminal: what a terminal sends goes in
// at the far end, and the PC's keyboard shows what arrived.
#include "front_ends/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/program_end.h"
#include "pc/graphics.h"
#include "pc/pc.h"

namespace kurvato {
namespace {

// What a terminal that shows no pictures answers to the device attributes.
const char* const kPlainAnswer = "\x1b[?62;22c";

// The far end of a pseudo-terminal: types bytes and collects what is shown.
// Like every terminal it answers the device attributes request.
class FarEnd {
 public:
  FarEnd(int columns, int rows, std::string answer = kPlainAnswer) : answer_(std::move(answer)) {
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
  void Resize(int columns, int rows, int xPixels = 0, int yPixels = 0) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_xpixel = static_cast<unsigned short>(xPixels);
    size.ws_ypixel = static_cast<unsigned short>(yPixels);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  std::string Shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  // What is shown once text has arrived after `from`, or when the patience runs
  // out (generous: a loaded machine running sanitized tests is slow).
  std::string ShownWith(const std::string& text, std::size_t from = 0,
                        std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    auto end = std::chrono::steady_clock::now() + patience;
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
      const std::size_t asked = shown_.find("\x1b[c", answeredUpTo_);
      if (asked != std::string::npos) {
        answeredUpTo_ = asked + 3;
        if (write(master_, answer_.data(), answer_.size()) < 0) continue;
      }
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string shown_;
  std::string answer_;
  std::size_t answeredUpTo_ = 0;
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

TerminalSettings Mono(bool mono) {
  TerminalSettings settings;
  settings.forceMono = mono;
  return settings;
}

struct Session {
  explicit Session(int columns = 80, int rows = 25, const char* type = "xterm-256color",
                   bool mono = false)
      : Session(Mono(mono), columns, rows, type) {}
  Session(const TerminalSettings& settings, int columns = 80, int rows = 25,
          const char* type = "xterm-256color", std::string answer = kPlainAnswer)
      : far(columns, rows, std::move(answer)) {
    if (!far.Ok()) return;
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
    s.frontEnd->Delay(80);
    EXPECT_EQ(s.Codes(), c.codes) << c.what;
    EXPECT_FALSE(s.pc->keyboard.BreakPending()) << c.what;
  }
}

TEST(TerminalFrontEnd, CtrlCAndSigintAreTheCtrlBreak) {
  Session s;
  ASSERT_TRUE(s.Ok());
  s.far.Type("ab\x03");
  s.frontEnd->WaitForKey();
  s.frontEnd->Delay(100);
  EXPECT_TRUE(s.pc->keyboard.TakeBreak());

  raise(SIGINT);
  s.frontEnd->WaitForKey();
  EXPECT_TRUE(s.pc->keyboard.TakeBreak());
}

TEST(TerminalFrontEnd, KeysTypedDuringADelayAreKept) {
  Session s;
  ASSERT_TRUE(s.Ok());
  auto start = std::chrono::steady_clock::now();
  s.far.Type("xy");
  s.frontEnd->Delay(120);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(120));
  EXPECT_EQ(s.Codes(), (std::vector<int>{'x', 'y'}));
}

TEST(TerminalFrontEnd, WaitForKeyReturnsWhenAKeyComes) {
  Session s;
  ASSERT_TRUE(s.Ok());
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s.far.Type("z");
  });
  s.frontEnd->WaitForKey();
  typist.join();
  EXPECT_EQ(s.Codes(), (std::vector<int>{'z'}));
}

TEST(TerminalFrontEnd, KeysWaitWhileTheTerminalIsTooSmall) {
  Session s(80, 24);
  ASSERT_TRUE(s.Ok());
  s.frontEnd->PollKeys();
  s.far.Type("k");
  s.frontEnd->Delay(100);
  EXPECT_TRUE(s.Codes().empty());
  EXPECT_NE(s.far.ShownWith("this one is 80x24").find("this one is 80x24"), std::string::npos);

  s.far.Resize(80, 25);
  raise(SIGWINCH);  // the pseudo-terminal is not ours to be told by the kernel
  s.frontEnd->WaitForKey();
  EXPECT_EQ(s.Codes(), (std::vector<int>{'k'}));
}

// SIGTERM, SIGQUIT and SIGHUP end the program as Quit does: the wait ends it, and the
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
  for (int sig : {SIGTERM, SIGQUIT, SIGHUP}) {
    Session s;
    ASSERT_TRUE(s.Ok());
    s.pc->console.Write("on the screen");
    raise(sig);
    EXPECT_TRUE(EndsAsQuit([&] { s.frontEnd->WaitForKey(); })) << sig;
    std::size_t drawn = s.far.ShownWith("on the screen").find("on the screen");
    ASSERT_NE(drawn, std::string::npos) << sig;
    s.frontEnd->Close(*s.pc);
    std::string shown = s.far.ShownWith("\x1b[?1049l");
    std::size_t leftFullScreen = shown.rfind("\x1b[?1049l");
    ASSERT_NE(leftFullScreen, std::string::npos) << "the terminal was not given back";
    termios modes{};
    ASSERT_EQ(tcgetattr(s.far.Slave(), &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), tcflag_t{ICANON | ECHO | ISIG})
        << sig << ": the terminal was left raw";
    // After SIGTERM or SIGQUIT what the report left on the screen stays on the
    // normal screen; after a hang-up nobody is there to read it. It is written after
    // the terminal was given back, and may cross the terminal a little later.
    // After a hang-up the text never comes: a short look is enough.
    shown = s.far.ShownWith("on the screen", leftFullScreen,
                            sig != SIGHUP ? std::chrono::seconds(5) : std::chrono::seconds(1));
    bool left = shown.find("on the screen", leftFullScreen) != std::string::npos;
    EXPECT_EQ(left, sig != SIGHUP) << sig;
  }
}

TEST(TerminalFrontEnd, AClosedTerminalEndsTheWait) {
  Session s;
  ASSERT_TRUE(s.Ok());
  s.far.Hang();
  EXPECT_TRUE(EndsAsQuit([&] { s.frontEnd->WaitForKey(); }));
}

TEST(TerminalFrontEnd, TheScreenIsDrawnInUnicodeAndPcColours) {
  Session s;
  ASSERT_TRUE(s.Ok());
  s.pc->console.TextColor(15);
  s.pc->console.TextBackground(1);
  s.pc->console.Write("\xdb\xb0 menu");
  s.frontEnd->PollKeys();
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
  bool mono;
  bool colour;
};

// NO_COLOR reaches the front end as forceMono (the command line's reading
// turns it into --mono), so the front end itself ignores the variable.
TEST(TerminalFrontEnd, ColourUnlessTheTerminalOrTheUserSaysOtherwise) {
  const std::vector<ColourCase> cases = {
      {"xterm-256color", false, true}, {"xterm", false, true},  {"xterm-256color", true, false},
      {"xterm-mono", false, false},    {"vt100", false, false},
  };
  ScopedEnv noColor("NO_COLOR", "1");
  for (const ColourCase& c : cases) {
    Session s(80, 25, c.type, c.mono);
    ASSERT_TRUE(s.Ok()) << c.type;
    EXPECT_EQ(s.frontEnd->HasColour(), c.colour) << c.type << " mono=" << c.mono;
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

TerminalSettings Showing(PictureProtocol protocol) {
  TerminalSettings settings;
  settings.graphics = protocol;
  return settings;
}

// A plot as the program leaves it: a frame and a label on row 25.
void DrawPlot(Pc& pc) {
  std::int16_t driver = kDetect, mode = 0;
  InitGraph(pc.video, driver, mode, "");
  ASSERT_EQ(GraphResult(pc.video), kGrOk);
  pc.console.SetDirectVideo(false);
  pc.console.BlankCellsForGraphics();
  Rectangle(pc.video, 8, 14, 631, 335);
  pc.console.TextColor(colour::kYellow);
  pc.console.GotoXY(30, 25);
  pc.console.Write("LABEL");
}

std::size_t Count(const std::string& text, const std::string& part, std::size_t from = 0) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part, from); at != std::string::npos;
       at = text.find(part, at + part.size())) {
    ++n;
  }
  return n;
}

const char* const kKittyStart = "\x1b_Ga=T,";
const char* const kKittyDelete = "\x1b_Ga=d,d=I,i=3735,q=2\x1b\\";
const char* const kSixelStart = "\x1bP0;1;0q";

struct PlotCase {
  PictureProtocol protocol;
  const char* picture;  // how a picture starts
  const char* removal;  // what takes it away when the text mode is back
};

TEST(TerminalFrontEnd, APlotIsSentAsAPictureAndTakenAwayAfterIt) {
  const PlotCase cases[] = {
      {PictureProtocol::kKitty, kKittyStart, kKittyDelete},
      // xterm's clear sequence, which removes sixel pictures with the text.
      {PictureProtocol::kSixel, kSixelStart, "\x1b[H\x1b[2J"},
  };
  for (const PlotCase& c : cases) {
    Session s(Showing(c.protocol), 80, 25, "xterm-256color");
    ASSERT_TRUE(s.Ok());
    s.far.Resize(80, 25, 80 * 9, 25 * 18);
    raise(SIGWINCH);
    s.frontEnd->Delay(10);
    DrawPlot(*s.pc);
    s.frontEnd->Delay(40);
    std::string shown = s.far.ShownWith("\x1b\\");
    const std::size_t picture = shown.find(c.picture);
    ASSERT_NE(picture, std::string::npos) << c.picture;
    // Drawn from the top left, then the cursor is put back.
    EXPECT_EQ(shown.rfind("\x1b[H", picture), picture - 3) << c.picture;
    EXPECT_EQ(shown.find("LABEL"), std::string::npos) << "the label is in the picture, not text";
    if (c.protocol == PictureProtocol::kKitty) {
      EXPECT_NE(shown.find(",c=80,r=24,", picture), std::string::npos);
    } else {
      // 80 cells of 9 pixels and the 24 rows above the last, of 18.
      EXPECT_EQ(shown.find("\"1;1;720;432", picture), picture + 8);
    }

    s.pc->console.SetTextMode(TextMode::kColor80);
    s.pc->console.Write("menu again");
    s.frontEnd->Delay(10);
    shown = s.far.ShownWith("menu again");
    const std::size_t removed = shown.find(c.removal, picture);
    ASSERT_NE(removed, std::string::npos) << c.picture;
    EXPECT_LT(removed, shown.find("menu again")) << c.picture;
    EXPECT_EQ(Count(shown, c.picture), 1u) << c.picture;
  }
}

TEST(TerminalFrontEnd, APictureIsSentOnlyWhenTheScreenChanged) {
  Session s(Showing(PictureProtocol::kKitty));
  ASSERT_TRUE(s.Ok());
  DrawPlot(*s.pc);
  s.frontEnd->Delay(40);
  s.frontEnd->Delay(40);
  EXPECT_EQ(Count(s.far.ShownWith(kKittyStart), kKittyStart), 1u) << "nothing changed";

  // The interpolation cursor: a cross put on for a 10 ms blink, taken off for
  // the key-pressed test, again and again. What stays is the cross.
  for (int blink = 0; blink < 20; ++blink) {
    PutPixel(s.pc->video, 320, 175, 15);
    s.frontEnd->Delay(10);
    PutPixel(s.pc->video, 320, 175, 0);
    s.frontEnd->PollKeys();
  }
  EXPECT_EQ(Count(s.far.Shown(), kKittyStart), 2u) << "one picture with the cross";

  // A readout rewritten at every blink: at most one picture every 30 ms.
  const auto start = std::chrono::steady_clock::now();
  for (int blink = 0; blink < 20; ++blink) {
    s.pc->console.GotoXY(20, 1);
    s.pc->console.Write(std::to_string(blink));
    s.frontEnd->Delay(10);
  }
  const auto spent = std::chrono::steady_clock::now() - start;
  const std::size_t most = 1 + static_cast<std::size_t>(spent / std::chrono::milliseconds(30));
  std::size_t sent = Count(s.far.ShownWith("\x1b\\"), kKittyStart) - 2;
  EXPECT_GE(sent, 2u);
  EXPECT_LE(sent, most);
}

TEST(TerminalFrontEnd, WithoutPicturesAPlotIsDrawnInCharacters) {
  Session s(Showing(PictureProtocol::kBlocks));
  ASSERT_TRUE(s.Ok());
  DrawPlot(*s.pc);
  s.frontEnd->Delay(10);
  const std::string shown = s.far.ShownWith("LABEL");
  EXPECT_NE(shown.find("LABEL"), std::string::npos);
  // The frame's top line: the top dots of the second row of cells (U+2809).
  EXPECT_NE(shown.find("\xe2\xa0\x89"), std::string::npos);
  EXPECT_EQ(shown.find(kKittyStart), std::string::npos);
  EXPECT_EQ(shown.find(kSixelStart), std::string::npos);
}

struct LocaleCase {
  const char* locale;
  bool latin1;  // bytes 0xA0..0xFF may come
};

// Outside UTF-8 no byte of a UTF-8 sequence reaches the terminal: not from the
// text screen, not from the plot, not from the report left at the end.
TEST(TerminalFrontEnd, NonUtf8LocalesGetTheirOwnCharacters) {
  std::vector<LocaleCase> cases = {{"C", false}, {"POSIX", false}};
  // Where the system has a Latin-1 locale, that one as well.
  for (const char* name : {"de_DE.ISO-8859-1", "en_US.ISO-8859-1"}) {
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    const bool installed = std::setlocale(LC_CTYPE, name) != nullptr;
    std::setlocale(LC_CTYPE, before.c_str());
    if (installed) {
      cases.push_back({name, true});
      break;
    }
  }
  for (const LocaleCase& c : cases) {
    ScopedEnv all("LC_ALL", c.locale);
    Session s(Showing(PictureProtocol::kBlocks));
    ASSERT_TRUE(s.Ok()) << c.locale;
    for (int code = 1; code < 256; ++code)
      s.pc->console.Write(std::string(1, static_cast<char>(code)));
    s.pc->console.Write("end of the glyphs");
    s.frontEnd->PollKeys();
    s.far.ShownWith("glyphs");
    DrawPlot(*s.pc);
    s.pc->console.GotoXY(1, 1);
    s.pc->console.Write("\x82t\x82 \xb0\xb0\xc9\xcd plotted");
    s.frontEnd->Delay(10);
    s.far.ShownWith("plotted");
    s.pc->console.SetTextMode(TextMode::kColor80);
    s.pc->console.WriteLine(
        "Gr\x81\xe1"
        "e \xb0\xb0 farewell");
    s.frontEnd->Close(*s.pc);
    // Written only after the terminal was given back, as the report left behind.
    const std::string shown = s.far.ShownWith("farewell\r\n");
    ASSERT_NE(shown.find("farewell"), std::string::npos) << c.locale;
    EXPECT_NE(shown.find(c.latin1 ? "\xe9t\xe9" : "ete"), std::string::npos) << c.locale;
    EXPECT_NE(shown.find(c.latin1 ? "Gr\xfc\xdf"
                                    "e"
                                  : "GruBe"),
              std::string::npos)
        << c.locale;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto b = static_cast<unsigned char>(shown[i]);
      if (b < 0x80 || (c.latin1 && b >= 0xA0)) continue;
      ADD_FAILURE() << c.locale << ": byte " << static_cast<int>(b) << " at " << i << " in ..."
                    << shown.substr(i < 20 ? 0 : i - 20, 40);
      break;
    }
  }
}

struct AnswerCase {
  const char* what;
  std::string answer;
  const char* tmux;
  PictureProtocol want;
};

TEST(TerminalFrontEnd, PicturesAsTheTerminalAnswers) {
  const std::vector<AnswerCase> cases = {
      {"plain", kPlainAnswer, nullptr, PictureProtocol::kBlocks},
      {"sixel", "\x1b[?63;1;4;22c", nullptr, PictureProtocol::kSixel},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", nullptr, PictureProtocol::kKitty},
      {"kitty under tmux", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", "/tmp/tmux-0/default,1,0",
       PictureProtocol::kBlocks},
  };
  for (const AnswerCase& c : cases) {
    ScopedEnv tmux("TMUX", c.tmux);
    Session s(TerminalSettings{}, 80, 25, "xterm-256color", c.answer);
    ASSERT_TRUE(s.Ok()) << c.what;
    EXPECT_EQ(s.frontEnd->Pictures(), c.want) << c.what;
    // Under tmux nobody asks, and the answer would not be used.
    EXPECT_EQ(s.far.Shown().find("\x1b[c") != std::string::npos, c.tmux == nullptr) << c.what;
  }
}

TEST(TerminalFrontEnd, TerminalsThatCannotShowTheScreenAreRefusedUnasked) {
  struct Case {
    const char* type;
    const char* why;
  };
  const Case cases[] = {
      {"dumb", "cursor addressing"},
      {"no-such-terminal-type", "unknown terminal type no-such-terminal-type"},
  };
  for (const Case& c : cases) {
    FarEnd far(80, 25);
    ASSERT_TRUE(far.Ok());
    std::string error;
    EXPECT_EQ(TerminalFrontEnd::OpenDevice({}, {far.Slave(), far.Slave(), c.type}, error), nullptr)
        << c.type;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.type << ": " << error;
    // Longer than a question would wait for its answer.
    EXPECT_EQ(far.ShownWith("\x1b", 0, std::chrono::milliseconds(400)), "") << c.type;
  }
}

TEST(TerminalFrontEnd, OnlyTerminalsKnownToAnswerAreAsked) {
  ScopedEnv tmux("TMUX", nullptr);
  // A VT52 moves its cursor by its own escapes and would print the question.
  Session s(TerminalSettings{}, 80, 25, "vt52");
  ASSERT_TRUE(s.Ok());
  EXPECT_EQ(s.frontEnd->Pictures(), PictureProtocol::kBlocks);
  s.pc->console.Write("shown");
  s.frontEnd->PollKeys();
  const std::string shown = s.far.ShownWith("shown");
  EXPECT_NE(shown.find("shown"), std::string::npos);
  EXPECT_EQ(shown.find("\x1b[c"), std::string::npos);
}

TEST(TerminalFrontEnd, TheUsersChoiceIsNotQuestioned) {
  ScopedEnv tmux("TMUX", nullptr);
  Session s(Showing(PictureProtocol::kSixel));
  ASSERT_TRUE(s.Ok());
  EXPECT_EQ(s.frontEnd->Pictures(), PictureProtocol::kSixel);
  EXPECT_EQ(s.far.Shown().find("\x1b[c"), std::string::npos);
}

}  // namespace
}  // namespace kurvato
